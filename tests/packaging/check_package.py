#!/usr/bin/env python3
"""The Debian package, checked as a player's machine would meet it.

Usage:
  check_package.py build   --config CPackConfig.cmake --out DIR --sim SIM
  check_package.py lint    --out DIR --sim SIM --resources PACK
  check_package.py play    --out DIR --sim SIM
  check_package.py install --out DIR

build makes DIR/tidemew_VERSION_ARCH.deb with CPack (VERSION from the simulator's --version);
the others take that package. lint runs lintian (no error, no warning), desktop-file-validate
and appstreamcli on the unpacked files, and checks the version and the icons; play unpacks the
package into a temporary root and runs its simulator there; install installs it into a throwaway
dpkg root and removes it again (root only: exit 77, a skip, otherwise).
"""
import argparse
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

SKIP = 77

# A short play that draws the pier, starts a run, waits and dumps the scene.
PLAY = """wait 2.5
press common_btn_no_off.png
press index_btn_fish_off_ja.png
wait 0.5
press index_btn_timer_1_off.png
press common_btn_ok_off.png
wait 60
dump scene
screenshot shot.png
"""
# A picture that play shows (the noon sky at the default clock), removed to prove where the
# unpacked simulator reads its pack from.
SHOWN_PICTURE = "index_bg_hiru_1.png"


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def version_of(sim):
    out = run([sim, "--version"]).stdout.strip()
    m = re.fullmatch(r"tidemew-sim (\S+)", out)
    if not m:
        fail("%s --version printed %r" % (sim, out))
    return m.group(1)


def the_package(out):
    debs = glob.glob(os.path.join(out, "tidemew_*.deb"))
    if len(debs) != 1:
        fail("expected one package in %s, found %s" % (out, debs or "none"))
    return debs[0]


def unpack(deb, into):
    r = run(["dpkg-deb", "-x", deb, into])
    if r.returncode != 0:
        fail("dpkg-deb -x: " + r.stderr)


def build(a):
    for old in glob.glob(os.path.join(a.out, "tidemew_*.deb")):
        os.remove(old)
    r = run(["cpack", "-G", "DEB", "--config", a.config, "-B", a.out])
    if r.returncode != 0:
        fail("cpack failed:\n" + r.stdout + r.stderr)
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    deb = the_package(a.out)
    want = "tidemew_%s_%s.deb" % (version_of(a.sim), arch)
    if os.path.basename(deb) != want:
        fail("the package is %s, not %s" % (os.path.basename(deb), want))
    print("built " + deb)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG file")
    return struct.unpack(">II", head[16:24])


def validate(root):
    """desktop-file-validate and appstreamcli on the unpacked files; returns the metadata file."""
    desktops = glob.glob(os.path.join(root, "usr/share/applications/*.desktop"))
    metainfos = glob.glob(os.path.join(root, "usr/share/metainfo/*.metainfo.xml"))
    if not desktops or len(metainfos) != 1:
        fail("expected desktop entries and one AppStream file: %s %s" % (desktops, metainfos))
    for d in desktops:
        r = run(["desktop-file-validate", d])
        if r.returncode != 0 or r.stdout.strip():
            fail("desktop-file-validate %s:\n%s%s" % (d, r.stdout, r.stderr))
    r = run(["appstreamcli", "validate", "--no-net", metainfos[0]])
    if r.returncode != 0:
        fail("appstreamcli validate %s:\n%s%s" % (metainfos[0], r.stdout, r.stderr))
    with open(metainfos[0], encoding="utf-8") as f:
        text = f.read()
    launch = re.search(r'<launchable type="desktop-id">([^<]+)<', text)
    entry = launch and os.path.join(root, "usr/share/applications", launch.group(1))
    if not entry or not os.path.isfile(entry):
        fail("the metadata's launchable is not the package's desktop entry")
    return text


def check_versions(deb, root, metadata, version):
    release = re.search(r'<release version="([^"]+)"', metadata)
    seen = {
        "package": run(["dpkg-deb", "-f", deb, "Version"]).stdout.strip(),
        "metadata release": release and release.group(1),
        "unpacked simulator": version_of(os.path.join(root, "usr/games/tidemew-sim")),
    }
    wrong = {k: v for k, v in seen.items() if v != version}
    if wrong:
        fail("version %s from --version, but %s" % (version, wrong))


def check_icons(root, pack):
    """Every icon size of the pack is in the hicolor theme, each picture of its folder's size."""
    names = (re.fullmatch(r"tidemew_(\d+)\.png", n) for n in os.listdir(os.path.join(pack, "icon")))
    want = sorted(int(m.group(1)) for m in names if m)
    got = []
    for path in glob.glob(os.path.join(root, "usr/share/icons/hicolor/*/apps/tidemew.png")):
        px = int(re.search(r"/(\d+)x\1/apps/", path).group(1))
        if png_size(path) != (px, px):
            fail("%s is %dx%d" % (path, *png_size(path)))
        got.append(px)
    if not want or sorted(got) != want:
        fail("icon sizes %s in the package, %s in the pack" % (sorted(got), want))
    return want


def lint(a):
    deb = the_package(a.out)
    r = run(["lintian", "--fail-on", "error,warning", deb])
    if r.returncode != 0:
        fail("lintian:\n" + r.stdout + r.stderr)
    version = version_of(a.sim)
    with tempfile.TemporaryDirectory() as root:
        unpack(deb, root)
        metadata = validate(root)
        check_versions(deb, root, metadata, version)
        sizes = check_icons(root, a.resources)
    print("lintian, desktop-file-validate and appstreamcli pass; version %s everywhere; icons %s"
          % (version, sizes))


def play_in(sim, folder):
    os.makedirs(folder)
    r = subprocess.run([sim, "-"], input=PLAY, capture_output=True, text=True, cwd=folder)
    shot = os.path.join(folder, "shot.png")
    if r.returncode != 0 or not os.path.isfile(shot):
        fail("%s ended with %d:\n%s%s" % (sim, r.returncode, r.stdout, r.stderr))
    with open(shot, "rb") as f:
        return r.stdout, f.read()


def play(a):
    deb = the_package(a.out)
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "root")
        unpack(deb, root)
        sim = os.path.join(root, "usr/games/tidemew-sim")
        built_lines, built_shot = play_in(a.sim, os.path.join(tmp, "built"))
        lines, shot = play_in(sim, os.path.join(tmp, "unpacked"))
        if "scene: Index" not in built_lines or "missing:" in built_lines:
            fail("the build's own play did not show the pier whole:\n" + built_lines)
        if lines != built_lines:
            fail("the unpacked simulator's lines differ:\n--- built\n%s--- unpacked\n%s"
                 % (built_lines, lines))
        if shot != built_shot:
            fail("the unpacked simulator's screenshot differs from the build's")
        # Its pack, not the build tree's: a picture taken from the unpacked pack goes missing.
        for folder in ("iphone", "ipad"):
            os.remove(os.path.join(root, "usr/share/games/tidemew", folder, SHOWN_PICTURE))
        lines, _ = play_in(sim, os.path.join(tmp, "unpacked-less"))
        if "missing: " + SHOWN_PICTURE not in lines.splitlines():
            fail("the unpacked simulator did not read the unpacked pack:\n" + lines)
    print("the unpacked simulator plays like the build's (%d lines, same screenshot), "
          "from its own pack" % len(built_lines.splitlines()))


def status_stanzas(deb):
    """The package's dependencies as installed here, for the throwaway root's dpkg database."""
    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
    names = sorted({re.match(r"\s*([a-z0-9][a-z0-9+.-]*)", d).group(1)
                    for d in depends.split(",") if d.strip()})
    stanzas = []
    for name in names:
        r = run(["dpkg-query", "-W", "-f=${Version}\t${Architecture}\t${Multi-Arch}", name])
        if r.returncode != 0 or not r.stdout:
            fail("the dependency %s is not installed on this machine" % name)
        version, arch, multi = r.stdout.split("\n")[0].split("\t")
        stanza = ("Package: %s\nStatus: install ok installed\nArchitecture: %s\nVersion: %s\n"
                  % (name, arch, version))
        if multi:
            stanza += "Multi-Arch: %s\n" % multi
        stanzas.append(stanza)
    return names, "\n".join(stanzas)


def files_under(root, admin):
    """Every path under root, as seen from inside it, apart from the dpkg database."""
    found = set()
    for dirpath, dirnames, filenames in os.walk(root):
        for n in dirnames + filenames:
            rel = "/" + os.path.relpath(os.path.join(dirpath, n), root)
            if rel == admin or rel.startswith(admin + "/") or admin.startswith(rel + "/"):
                continue
            found.add(rel)
    return found


def make_dpkg_root(root, admin, deb):
    """An empty dpkg database that knows only the package's dependencies, as installed here."""
    db = root + admin
    for sub in ("info", "updates", "triggers"):
        os.makedirs(os.path.join(db, sub))
    names, stanzas = status_stanzas(deb)
    with open(os.path.join(db, "status"), "w") as f:
        f.write(stanzas)
    open(os.path.join(db, "available"), "w").close()
    for name in names:
        open(os.path.join(db, "info", name + ".list"), "w").close()


def shipped_paths(deb):
    paths = set()
    for line in run(["dpkg-deb", "-c", deb]).stdout.splitlines():
        path = "/" + re.sub(r"^\./", "", line.split(None, 5)[5]).rstrip("/")
        if path not in ("/", "/."):
            paths.add(path)
    return paths


def install(a):
    if os.geteuid() != 0:
        print("SKIP: installing and removing the package needs root (dpkg --root); "
              "run the tests as root to check it")
        sys.exit(SKIP)
    deb = the_package(a.out)
    # dpkg looks for ldconfig and start-stop-daemon on PATH before it does anything.
    env = dict(os.environ, PATH=os.environ.get("PATH", "") + ":/usr/sbin:/sbin")
    admin = "/var/lib/dpkg"
    with tempfile.TemporaryDirectory() as root:
        make_dpkg_root(root, admin, deb)
        dpkg = ["dpkg", "--root=" + root]
        r = run(dpkg + ["--install", deb], env=env)
        if r.returncode != 0:
            fail("dpkg --install:\n" + r.stdout + r.stderr)
        listed = set(run(dpkg + ["-L", "tidemew"], env=env).stdout.splitlines()) - {"", "/."}
        shipped = shipped_paths(deb)
        on_disk = files_under(root, admin)
        if not (listed == shipped == on_disk):
            odd = sorted((listed ^ shipped) | (listed ^ on_disk))
            fail("dpkg -L, the package and the disk disagree on %d paths: %s"
                 % (len(odd), odd[:20]))
        r = run([root + "/usr/games/tidemew-sim", "--version"])
        if not r.stdout.startswith("tidemew-sim "):
            fail("the installed simulator does not run: " + r.stdout + r.stderr)
        r = run(dpkg + ["--purge", "tidemew"], env=env)
        if r.returncode != 0:
            fail("dpkg --purge:\n" + r.stdout + r.stderr)
        left = files_under(root, admin)
        if left:
            fail("removing left %d paths behind: %s" % (len(left), sorted(left)[:20]))
        if run(dpkg + ["-s", "tidemew"], env=env).returncode == 0:
            fail("dpkg still knows tidemew after the purge")
    print("installed %d paths into a throwaway root, all listed by dpkg -L; "
          "removed, nothing left" % len(listed))


TOOLS = {
    "build": ["cpack", "dpkg-shlibdeps"],
    "lint": ["lintian", "desktop-file-validate", "appstreamcli"],
    "play": ["dpkg-deb"],
    "install": ["dpkg"],
}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("step", choices=sorted(TOOLS))
    p.add_argument("--out", required=True)
    p.add_argument("--config")
    p.add_argument("--sim")
    p.add_argument("--resources")
    a = p.parse_args()
    for tool in TOOLS[a.step]:
        if shutil.which(tool) is None:
            fail("%s is missing: bash scripts/install-deps installs it" % tool)
    {"build": build, "lint": lint, "play": play, "install": install}[a.step](a)


if __name__ == "__main__":
    main()
