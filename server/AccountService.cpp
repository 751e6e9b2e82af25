/*
 * Answers one account request at a time: an endpoint name, a form body and a client address become
 * an HTTP status and a JSON text. handle parses the form and turns a silent store into a 503,
 * dispatch picks the handler, and handlers that take fields check them before they touch the
 * store. Login and upload share one password check; registration draws on the address's allowance
 * alone. Accounts, remembered tags and attempt allowances live in the store, so the service itself
 * keeps nothing between requests.
 */
#include "AccountService.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <chrono>
#include <optional>

#include "FormFields.h"
#include "Utf8Text.h"
#include "game/data/PlayerDataForm.h"

namespace accountd {

namespace {

constexpr size_t kMaxAccount = 32;
constexpr size_t kMaxPassword = 128;
constexpr size_t kMaxNickname = 48;  // bytes: sixteen CJK characters
constexpr size_t kMaxDate = 32;
// Stays below INT32_MAX (2147483647), so an accepted amount also fits a 32-bit signed integer.
constexpr int64_t kMaxAmount = 2000000000;
constexpr int64_t kMaxQiangHua = 100000;

// The result is told by the code in the body, not by the HTTP status: a wrong password goes out as
// status 200 with code 1005 unless the caller passes another status.
AccountService::Reply codeReply(int code, int status = 200) {
    return {status, "{\"code\":" + std::to_string(code) + "}"};
}

AccountService::Reply badRequest() {
    return codeReply(AccountService::kBadRequest, 400);
}

// Printable text within a length: no control characters, valid UTF-8.
bool validText(const std::string& s, size_t maxBytes) {
    if (s.empty() || s.size() > maxBytes || !isValidUtf8(s)) {
        return false;
    }
    // The bytes are read as unsigned because, where char is signed, the bytes of a multi-byte
    // character would be negative, fall below 0x20 and be refused as control characters.
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// A name others see or log in with: printable, and not one that looks like another name. Spaces at
// either end and invisible format characters would make "ann", "ann " and "an\u200Bn" three
// accounts that look the same.
bool validName(const std::string& s, size_t maxBytes) {
    return validText(s, maxBytes) && !hasOuterSpace(s) && !hasFormatCharacter(s);
}

// Checks the characters and the length, not the calendar: an empty date passes, and so does "9-9".
bool validDate(const std::string& s) {
    if (s.size() > kMaxDate) {
        return false;
    }
    for (char c : s) {
        if (!(c >= '0' && c <= '9') && c != '-') {
            return false;
        }
    }
    return true;
}

// The whole text must be one decimal integer within lo and hi. "12x" fails because parsing stops
// before its end, "+5" and " 5" because from_chars takes neither a plus sign nor a leading space,
// and a value too big for 64 bits through the error code.
std::optional<int64_t> number(const std::string& text, int64_t lo, int64_t hi) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < lo ||
        value > hi) {
        return std::nullopt;
    }
    return value;
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& w, const std::string& s) {
    w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
}

// Stored text as a strict client can read it: names kept before they were checked strictly may
// hold sequences that are not UTF-8.
void writeStoredText(JsonWriter& w, const std::string& s) {
    writeString(w, isValidUtf8(s) ? s : withInvalidUtf8Replaced(s));
}

}  // namespace

// Fractional seconds since the system clock's epoch. A steady clock would not do, since its
// starting point is unspecified and the times go to a store that several processes may share.
double AccountService::wallClock() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The store and the hasher are held by reference, so both must outlive the service.
AccountService::AccountService(AccountStore& store, PasswordHasher& hasher, int attemptsPerMinute,
                               Clock clock)
    : store_(store),
      hasher_(hasher),
      attemptsPerMinute_(attemptsPerMinute),
      clock_(std::move(clock)) {}

// With the limit off the store is not asked at all. Otherwise a true answer has already spent an
// attempt, so call this once per guess.
bool AccountService::allowAttempt(const std::string& key) {
    return attemptsPerMinute_ <= 0 || store_.takeAttempt(key, attemptsPerMinute_, clock_());
}

AccountService::Reply AccountService::handle(const std::string& endpoint, const std::string& body,
                                             const std::string& remote) {
    auto form = FormFields::parse(body);
    if (!form) {
        return badRequest();
    }
    // Handlers let StoreUnavailable pass through to here instead of catching it themselves; any
    // other exception goes on to the caller of handle.
    try {
        return dispatch(endpoint, *form, remote);
    } catch (const StoreUnavailable&) {
        // Without the store nothing can be told about the account: not "wrong password", not
        // "name taken", not an empty board.
        return codeReply(kServiceBusy, 503);
    }
}

AccountService::Reply AccountService::dispatch(const std::string& endpoint, const FormFields& form,
                                               const std::string& remote) {
    if (endpoint == "login") {
        return login(form, remote);
    }
    if (endpoint == "register") {
        return registerAccount(form, remote);
    }
    if (endpoint == "userinfo") {
        return upload(form, remote);
    }
    if (endpoint == "getuserdata") {
        return userData(form);
    }
    if (endpoint == "selectuserbyfight") {
        return board(Board::Fight);
    }
    if (endpoint == "selectuserbyjifen") {
        return board(Board::JiFen);
    }
    if (endpoint == "getuserfightorder") {
        return rank(Board::Fight, form);
    }
    if (endpoint == "getuserjifenorder") {
        return rank(Board::JiFen, form);
    }
    // An unknown endpoint carries the same code as a malformed form; the 404 tells them apart.
    return codeReply(kBadRequest, 404);
}

// Tries the remembered tag first, then the allowances, then the full verification. An unknown
// account and a wrong password both end as Wrong.
AccountService::Check AccountService::checkPassword(const std::string& account,
                                                    const std::string& password,
                                                    const std::string& remote) {
    auto found = store_.credentials(account);
    // The password its owner last used successfully costs no Argon2 work to recognise, so it is
    // not a guess: someone guessing at an account cannot lock its owner out, through any process.
    std::string tag = found ? hasher_.rememberTag(found->passwordHash, password) : std::string();
    if (found && PasswordHasher::sameTag(found->rememberedTag, tag)) {
        return Check::Right;
    }
    // The order matters: once the address has run out, the account's allowance is not touched.
    // With 5 attempts a minute, six wrong guesses in the same instant from one address charge the
    // account five times, and the sixth stops at the address. A guess refused for the account has
    // still cost the address one.
    if (!allowAttempt("address:" + remote) || !allowAttempt("account:" + account)) {
        return Check::TooMany;
    }
    if (!found || !hasher_.verify(found->passwordHash, password)) {
        return Check::Wrong;
    }
    // Stored only after the verification succeeded, so the next check with this password returns
    // at the tag comparison and spends no attempt.
    store_.rememberPassword(account, tag);
    return Check::Right;
}

// For failed checks only: Check::Right passed in here would come out as wrong credentials.
AccountService::Reply AccountService::checkFailure(Check check) {
    return check == Check::TooMany ? codeReply(kTooManyAttempts, 429)
                                   : codeReply(kWrongCredentials);
}

AccountService::Reply AccountService::login(const FormFields& form, const std::string& remote) {
    const std::string& account = form.get(PlayerDataForm::kId);
    const std::string& password = form.get(PlayerDataForm::kPassword);
    if (!validText(account, kMaxAccount) || password.empty() || password.size() > kMaxPassword ||
        !validDate(form.get("date"))) {
        return badRequest();
    }
    if (Check check = checkPassword(account, password, remote); check != Check::Right) {
        return checkFailure(check);
    }
    // If the store fails at this point the login answers 503, although the password was right.
    store_.noteLogin(account, form.get("date"));
    return codeReply(kLoggedIn);
}

AccountService::Reply AccountService::registerAccount(const FormFields& form,
                                                      const std::string& remote) {
    const std::string& account = form.get(PlayerDataForm::kId);
    const std::string& password = form.get(PlayerDataForm::kPassword);
    const std::string& nickname = form.get(PlayerDataForm::kNickname);
    // New names only: an account made before this check still logs in under its name.
    if (!validName(account, kMaxAccount) || password.empty() || password.size() > kMaxPassword ||
        !validName(nickname, kMaxNickname) || !validDate(form.get("date"))) {
        return badRequest();
    }
    // Uses the same key as the password checks, so registrations and guesses from one address draw
    // on one allowance. The attempt is spent even if the name then turns out to be taken.
    if (!allowAttempt("address:" + remote)) {
        return codeReply(kTooManyAttempts, 429);
    }
    // This early look spares the hashing for a name already taken; createAccount below has the
    // final say.
    if (store_.passwordHash(account)) {
        return codeReply(kAccountExists);
    }
    std::string hash = hasher_.hash(password);
    if (hash.empty()) {
        return codeReply(kServiceBusy, 503);  // out of memory for the hash
    }
    if (!store_.createAccount(account, hash, nickname, form.get("date"))) {
        return codeReply(kAccountExists);  // lost a race with the same name
    }
    return codeReply(kRegistered);
}

AccountService::Reply AccountService::upload(const FormFields& form, const std::string& remote) {
    const std::string& account = form.get(PlayerDataForm::kId);
    if (!validText(account, kMaxAccount) ||
        form.get(PlayerDataForm::kPassword).size() > kMaxPassword) {
        return badRequest();
    }
    PlayerDataUpload data;
    // Writes to out only when the number is accepted, and the chain below stops at the first
    // refusal. The half-filled data is then dropped, because nothing is saved unless all fields
    // pass.
    auto field = [&](const char* name, int64_t lo, int64_t hi, int64_t& out) {
        auto v = number(form.get(name), lo, hi);
        if (v) {
            out = *v;
        }
        return v.has_value();
    };
    bool ok = field(PlayerDataForm::kGold, 0, kMaxAmount, data.gold) &&
              field(PlayerDataForm::kFight, 0, kMaxAmount, data.fight) &&
              field(PlayerDataForm::kJiFen, -kMaxAmount, kMaxAmount, data.jifen) &&
              field(PlayerDataForm::kHaveRoles, 0, INT32_MAX, data.haveRoles) &&
              field(PlayerDataForm::kHaveWeapons, 0, INT32_MAX, data.haveWeapons);
    for (size_t i = 0; ok && i < data.qiangHua.size(); ++i) {
        // The temporary name string lives until the call has returned, so its c_str() stays valid
        // inside field.
        ok = field(qiangHuaFieldName(static_cast<int>(i)).c_str(), 0, kMaxQiangHua,
                   data.qiangHua[i]);
    }
    // Clients before the change counter do not send it: their records count as change 0.
    if (ok && !form.get(PlayerDataForm::kChange).empty()) {
        ok = field(PlayerDataForm::kChange, 0, INT32_MAX, data.change);
    }
    if (!ok) {
        return badRequest();
    }
    // The password is checked after the fields, so a malformed upload costs no attempt.
    if (Check check = checkPassword(account, form.get(PlayerDataForm::kPassword), remote);
        check != Check::Right) {
        return checkFailure(check);
    }
    // The password was right a moment ago, so false here means the account has gone since; the
    // client gets the same answer as for an unknown account.
    if (!store_.saveUpload(account, data)) {
        return codeReply(kWrongCredentials);
    }
    return codeReply(kRegistered);
}

AccountService::Reply AccountService::userData(const FormFields& form) {
    const std::string& account = form.get(PlayerDataForm::kId);
    if (!validText(account, kMaxAccount)) {
        return badRequest();
    }
    auto record = store_.findByAccount(account);
    if (!record) {
        return codeReply(kWrongCredentials);
    }
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    // In this reply the key holds the numeric user id, whereas in requests the same key holds the
    // account name. The number is what rank expects as "userid".
    w.Key(PlayerDataForm::kId);
    w.Int64(record->userId);
    w.Key(PlayerDataForm::kNickname);
    writeStoredText(w, record->nickname);
    w.Key(PlayerDataForm::kGold);
    w.Int64(record->gold);
    w.Key(PlayerDataForm::kHaveRoles);
    w.Int64(record->haveRoles);
    w.Key(PlayerDataForm::kJiFen);
    w.Int64(record->jifen);
    w.Key(PlayerDataForm::kHaveWeapons);
    w.Int64(record->haveWeapons);
    for (size_t i = 0; i < record->qiangHua.size(); ++i) {
        w.Key(qiangHuaFieldName(static_cast<int>(i)).c_str());
        writeString(w, std::to_string(record->qiangHua[i]));  // the record carries them as text
    }
    w.Key(PlayerDataForm::kChange);
    w.Int64(record->change);
    w.EndObject();
    return {200, buffer.GetString()};
}

// Entries keep the order the store gives them, and an empty board is a plain "[]" with status 200.
// The key of the value changes with the board.
AccountService::Reply AccountService::board(Board which) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartArray();
    for (const BoardEntry& e : store_.topTen(which)) {
        w.StartObject();
        w.Key("nickname");
        writeStoredText(w, e.nickname);
        w.Key(which == Board::Fight ? "fight" : "jifen");
        w.Int64(e.value);
        w.Key("userid");
        w.Int64(e.userId);
        w.EndObject();
    }
    w.EndArray();
    return {200, buffer.GetString()};
}

AccountService::Reply AccountService::rank(Board which, const FormFields& form) {
    // Negative ids are refused here, which includes the -1 an AccountRecord starts with.
    auto userId = number(form.get("userid"), 0, INT64_MAX);
    if (!userId) {
        return badRequest();
    }
    auto position = store_.rankOf(which, *userId);
    if (!position) {
        return codeReply(kWrongCredentials);
    }
    // The position travels in "msg": a user in third place gets {"code":1001,"msg":3}.
    return {200, "{\"code\":" + std::to_string(kRegistered) +
                     ",\"msg\":" + std::to_string(*position) + "}"};
}

}  // namespace accountd
