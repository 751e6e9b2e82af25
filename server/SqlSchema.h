#pragma once

#include <string>

namespace accountd {

// The users table and its two board indexes. `idColumn` is the engine's auto-numbered key
// declaration, `integer` its integer type.
std::string usersSchema(const std::string& idColumn, const std::string& integer);
// Adds the change counter column to a users table made before it existed. `ifNotExists` where
// the engine has that form (PostgreSQL); SQLite reports a duplicate column instead.
std::string changeCountColumn(const std::string& integer, bool ifNotExists);

// The attempt buckets and the remembered password tags. `real` is the engine's floating type.
std::string limitsSchema(const std::string& real);
// The upsert that takes one attempt from a bucket, given the engine's spelling of its three
// parameters (key, per minute, now), and of its two-argument minimum and maximum; answers one row
// with "allowed" 1 or 0.
struct AttemptSql {
    std::string key, perMinute, now, least, greatest;
};
std::string takeAttemptSql(const AttemptSql& s);
// Forgets the buckets idle for over a minute (`now`: the engine's spelling of the parameter):
// they are full again.
std::string forgetIdleAttemptsSql(const std::string& now);

// The column list shared by both storage engines, in the order of the player data form.
std::string qiangHuaColumns();
// "qh_blood_1 = ?, ..." style assignments with numbered placeholders starting at `firstIndex`, in
// the syntax of the engine (`$N` for PostgreSQL, `?N` for SQLite).
std::string qiangHuaAssignments(int firstIndex, char placeholder);

}  // namespace accountd
