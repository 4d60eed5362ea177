#pragma once
#include <cstdint>
#include <ctime>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// What the game's store, the host's store and the save transfer share about their SQLite files:
// one connection and one statement wrapper, telling a damaged file from one that merely cannot
// be reached, opening what can still be read, and keeping a damaged file aside.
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

// Opens `path` for reading and writing (creating it) and runs the quick check, waiting up to
// `busyWaitMs` for a file busy with another program: the SQLite code (and the system's error
// behind a failure in `systemError`), with nothing left open unless it is SQLITE_OK. Something
// there that is not a regular file is never taken for a damaged one. Until passedCheck(), closing
// the connection does not checkpoint: that would delete the write-ahead log of a file that is about
// to be kept aside as it was.
int openChecked(const std::string& path, sqlite3** db, int busyWaitMs, int& systemError);
// The file has passed every check of its store: closing may checkpoint again.
void passedCheck(sqlite3* db);

// "ok" from SQLite's quick check, as an SQLite code (SQLITE_CORRUPT when it reports damage).
int quickCheck(sqlite3* db);

// Local time as "YYYYMMDD-HHMMSS", for the names of files kept aside.
std::string readableTime(std::time_t t);

// Renames the file and its -wal and -shm to "<path>.corrupt-YYYYMMDD-HHMMSS[-n]", never over an
// earlier copy; anything but a regular file (or a link) is refused. Returns the new name, or ""
// with `why` set.
std::string moveAside(const std::string& path, std::string& why);

class Connection;

// One prepared statement. Values are only ever bound by position, never spliced into the SQL.
// A failure is noted on the connection it was made from (when made from a Connection).
class Statement {
  public:
    // `flags` are sqlite3_prepare_v3's (SQLITE_PREPARE_PERSISTENT for one kept and run often).
    Statement(sqlite3* db, const char* sql, unsigned flags = 0);
    Statement(Connection& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Prepared: the SQL was understood (SQLITE_OK), else the SQLite code of preparing it.
    int prepared() const { return prepared_; }
    Statement& bind(int i, const std::string& text);
    Statement& bind(int i, int64_t value);
    Statement& bindNull(int i);
    // Runs to the end (an insert, update or transaction statement), then resets and clears the
    // bindings for the next run: SQLITE_OK, else the failure's extended SQLite code.
    int run();
    // True while a result row is available; done() tells an end from an error afterwards.
    bool step();
    bool done() const { return done_; }
    bool isNull(int col) const;
    int64_t integer(int col) const;
    std::string text(int col) const;

  private:
    void noteFailure() const;

    sqlite3* db_;
    Connection* owner_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_ = 0;
    bool done_ = false;
};

// One SQLite connection, closed with the object, that remembers its last failure (of opening
// too) and the system's error behind it.
class Connection {
  public:
    Connection() = default;
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // sqlite3_open_v2 with `flags`, waiting up to half a second for a file busy elsewhere.
    bool open(const std::string& path, int flags);
    // Opens a file that may not be written (a read-only folder) for reading only.
    bool openForReading(const std::string& path);
    void close();
    bool exec(const char* sql);
    int code() const { return code_; }
    int systemError() const { return systemError_; }
    void noteFailure();
    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
    int code_ = 0;
    int systemError_ = 0;
};

// Whether a writer could start on the file at `path` now (it opens, and its write lock can be
// taken and is let go at once): SQLITE_OK, else the SQLite code of what failed, with the
// system's error behind it in `systemError`.
int probeWrite(const std::string& path, int& systemError);

// Every page of `from` copied into `to`: SQLITE_OK, else the SQLite code.
int copyDatabase(sqlite3* from, sqlite3* to);

}  // namespace eng::sqlfile
