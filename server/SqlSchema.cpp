/*
 * Builds the SQL text for the tables, the qiangHua column lists and the attempt limiter. Callers
 * pass in the column types, placeholders and function names that differ between databases. The
 * schema, select and update builders walk the same index range through columnName(), which keeps
 * their column order in step.
 */
#include "SqlSchema.h"

#include "AccountRecord.h"

namespace accountd {

namespace {
// Expects the field name to start with the prefix; sizeof counts the closing NUL, hence the - 1.
std::string columnName(int i) {
    // qiangHuaPlayer_blood_1 -> qh_blood_1
    return "qh_" + qiangHuaFieldName(i).substr(sizeof("qiangHuaPlayer_") - 1);
}
}  // namespace

std::string usersSchema(const std::string& idColumn, const std::string& integer) {
    std::string qh;
    for (int i = 0; i < AccountRecord::kRoles * AccountRecord::kAttributes; ++i) {
        qh += ", " + columnName(i) + " " + integer + " NOT NULL DEFAULT 0";
    }
    auto number = [&](const char* name, int value) {
        return std::string(name) + " " + integer + " NOT NULL DEFAULT " + std::to_string(value) +
               ",";
    };
    // Several statements in one string, so it needs a call that accepts more than one. The
    // defaults are what a new account starts with, such as 50 gold.
    return "CREATE TABLE IF NOT EXISTS users (userid " + idColumn +
           ", account TEXT NOT NULL UNIQUE, pwhash TEXT NOT NULL, "
           "nickname TEXT NOT NULL DEFAULT '', " +
           number("gold", 50) + number("fight", 0) + number("jifen", 0) + number("have_roles", 1) +
           number("have_weapons", 1) + number("change_count", 0) +
           "created TEXT NOT NULL DEFAULT '', last_login TEXT NOT NULL DEFAULT ''" + qh +
           ");"
           "CREATE INDEX IF NOT EXISTS users_by_fight ON users(fight DESC, userid);"
           "CREATE INDEX IF NOT EXISTS users_by_jifen ON users(jifen DESC, userid);";
}

std::string changeCountColumn(const std::string& integer, bool ifNotExists) {
    // Without the IF NOT EXISTS clause the statement fails if the column is already there.
    return std::string("ALTER TABLE users ADD COLUMN ") + (ifNotExists ? "IF NOT EXISTS " : "") +
           "change_count " + integer + " NOT NULL DEFAULT 0";
}

std::string limitsSchema(const std::string& real) {
    return "CREATE TABLE IF NOT EXISTS attempts (key TEXT PRIMARY KEY, tokens " + real +
           " NOT NULL, stamp " + real +
           " NOT NULL, allowed INTEGER NOT NULL);"
           "CREATE INDEX IF NOT EXISTS attempts_by_stamp ON attempts(stamp);"
           "CREATE TABLE IF NOT EXISTS remembered (account TEXT PRIMARY KEY, tag TEXT NOT NULL);";
}

std::string takeAttemptSql(const AttemptSql& s) {
    // The bucket as it stands now: what it held, plus what a minute refills in the time passed.
    std::string refilled = s.least + "(" + s.perMinute + ", a.tokens + " + s.greatest + "(0, " +
                           s.now + " - a.stamp) * " + s.perMinute + " / 60.0)";
    // SET expressions see the old row, so the refill is spelled out in each. At 30 a minute, 0.2
    // tokens grow to 0.7 after one second: refused, and 0.7 is stored. A second later 1.2 allows
    // the attempt and leaves 0.2. Flooring the elapsed time at 0 and never moving the stamp back
    // keep a process with a slow clock from draining a bucket or refilling it twice for the same
    // time.
    return "INSERT INTO attempts AS a (key, tokens, stamp, allowed) VALUES (" + s.key + ", " +
           s.perMinute + " - 1, " + s.now +
           ", 1) ON CONFLICT (key) DO UPDATE SET tokens = CASE WHEN " + refilled + " >= 1 THEN " +
           refilled + " - 1 ELSE " + refilled + " END, allowed = CASE WHEN " + refilled +
           " >= 1 THEN 1 ELSE 0 END, stamp = " + s.greatest + "(a.stamp, " + s.now +
           ") RETURNING allowed";
}

std::string forgetIdleAttemptsSql(const std::string& now) {
    // Sixty seconds refill a bucket completely at any rate, so deleting it changes nothing: the
    // next attempt inserts a full one less the token it takes.
    return "DELETE FROM attempts WHERE stamp < " + now + " - 60";
}

std::string qiangHuaColumns() {
    std::string out;
    for (int i = 0; i < AccountRecord::kRoles * AccountRecord::kAttributes; ++i) {
        out += (i ? ", " : "") + columnName(i);
    }
    return out;
}

// With 7 and '$' the columns are set from $7, $8 and so on, in qiangHuaColumns() order.
std::string qiangHuaAssignments(int firstIndex, char placeholder) {
    std::string out;
    for (int i = 0; i < AccountRecord::kRoles * AccountRecord::kAttributes; ++i) {
        out +=
            (i ? ", " : "") + columnName(i) + " = " + placeholder + std::to_string(firstIndex + i);
    }
    return out;
}

}  // namespace accountd
