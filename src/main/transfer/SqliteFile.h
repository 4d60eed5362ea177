#pragma once
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace tidemew::transfer {

// One SQLite connection, closed with the object. Values are only ever bound, never spliced in.
class SqliteFile {
  public:
    SqliteFile() = default;
    ~SqliteFile() { close(); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool open(const std::string& path, int flags);
    // Opens a file that may not be written (a read-only folder) for reading only.
    bool openForReading(const std::string& path);
    void close();
    bool exec(const char* sql);
    std::string message() const;
    // The SQLite code of the last failure (of opening too), and the system's error behind it.
    int code() const { return code_; }
    int systemError() const { return systemError_; }
    void noteFailure();
    sqlite3* handle() const { return db_; }

    class Statement {
      public:
        Statement(SqliteFile& db, const char* sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        void bindText(int i, const std::string& text);
        void bindInt(int i, int64_t value);
        void bindNull(int i);
        // Steps once to the end (an insert or update) and resets for the next bindings.
        bool runOnce();
        // True while there is a result row; done() tells an end from an error afterwards.
        bool next();
        bool done() const { return done_; }
        sqlite3_stmt* handle() const { return stmt_; }

      private:
        SqliteFile& db_;
        sqlite3_stmt* stmt_ = nullptr;
        bool done_ = false;
    };

  private:
    sqlite3* db_ = nullptr;
    int code_ = 0;
    int systemError_ = 0;
    std::string openMessage_;
};

// Why a file could not be read or written, in the words a player understands: "the disk is
// full", "<file> is read-only", "<file> is in use by another program", else SQLite's or the
// system's own words.
std::string failureReason(const std::string& file, int sqliteCode, int systemError);
std::string failureReason(const std::string& file, const SqliteFile& db);

}  // namespace tidemew::transfer
