#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AccountStore.h"
#include "PasswordHasher.h"

namespace accountd {

class FormFields;

// The protocol's server side, independent of the transport: one call per request, answering an
// HTTP status and a JSON body.
class AccountService {
public:
    struct Reply {
        int status = 200;
        std::string json;
    };

    // Result codes of the "code" member.
    static constexpr int kRegistered = 1001;  // also: an accepted upload, a rank found
    static constexpr int kLoggedIn = 1002;
    static constexpr int kBadRequest = 1003;
    static constexpr int kAccountExists = 1004;
    static constexpr int kWrongCredentials = 1005;
    static constexpr int kTooManyAttempts = 1006;
    // The store did not answer (HTTP 503): nothing was decided about the request, try again later.
    static constexpr int kServiceBusy = 1007;

    // Seconds on a clock every process on the store shares closely enough (the wall clock).
    using Clock = std::function<double()>;
    static double wallClock();

    // `attemptsPerMinute` is each client address's and each account's allowance of password
    // checks (and the address's of registrations); 0 turns the limit off.
    AccountService(AccountStore& store, PasswordHasher& hasher, int attemptsPerMinute,
                   Clock clock = wallClock);

    // `endpoint` is the last path segment after "/public/index/Usercontroller/".
    Reply handle(const std::string& endpoint, const std::string& body,
                 const std::string& remoteAddress);

private:
    Reply dispatch(const std::string& endpoint, const FormFields& form, const std::string& remote);
    Reply login(const FormFields& form, const std::string& remote);
    Reply registerAccount(const FormFields& form, const std::string& remote);
    Reply upload(const FormFields& form, const std::string& remote);
    Reply userData(const FormFields& form);
    Reply board(Board board);
    Reply rank(Board board, const FormFields& form);
    enum class Check { Right, Wrong, TooMany };
    // Every endpoint that takes a password checks it here, so guesses share one allowance per
    // client address and one per account, whichever endpoint and process they come through.
    Check checkPassword(const std::string& account, const std::string& password,
                        const std::string& remote);
    static Reply checkFailure(Check check);
    bool allowAttempt(const std::string& key);

    AccountStore& store_;
    PasswordHasher& hasher_;
    int attemptsPerMinute_;
    Clock clock_;
};

}  // namespace accountd
