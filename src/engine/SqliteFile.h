#pragma once
#include <ctime>
#include <string>

struct sqlite3;

// What the game's store and the host's store share about their SQLite files: telling a damaged
// file from one that merely cannot be reached, opening what can still be read, and keeping a
// damaged file aside.
namespace eng::sqlfile {

enum class Failure {
    None,
    Corrupt,      // not a database, fails its check, or of the wrong shape: move it aside
    Busy,         // another connection holds a lock: wait a little, try again later
    Unavailable,  // cannot be read or written (permission, read-only, full, I/O): leave it be
};

Failure classify(int sqliteCode);
const char* describe(Failure f);

bool exists(const std::string& path);
// Something stands at `path` that is not a regular file (followed through links).
bool isNotAFile(const std::string& path);

// Opens `path` for reading and writing (creating it) or for reading only; the SQLite code, with
// nothing left open unless it is SQLITE_OK.
int openDatabase(const std::string& path, bool readOnly, sqlite3** db);
// Opens and checks a file that cannot be written: as an immutable file when no write-ahead log
// holds anything (it needs no lock or shared-memory file beside it, as in a read-only folder),
// else through SQLite's read-only mode.
int openForReading(const std::string& path, sqlite3** db);

// "ok" from SQLite's quick check, as an SQLite code (SQLITE_CORRUPT when it reports damage).
int quickCheck(sqlite3* db);

// Local time as "YYYYMMDD-HHMMSS", for the names of files kept aside.
std::string readableTime(std::time_t t);

// Renames the file and its -wal and -shm to "<path>.corrupt-YYYYMMDD-HHMMSS[-n]", never over an
// earlier copy; anything but a regular file (or a link) is refused. Returns the new name, or ""
// with `why` set.
std::string moveAside(const std::string& path, std::string& why);

}  // namespace eng::sqlfile
