#pragma once

#include <ctime>
#include <string>

// The two forms the start screen sends: login and registration, fields in the order the service
// reads them, values form-encoded so that an account name holding "&" or "=" stays one field.
class AccountForms {
public:
    static std::string login(const std::string& id, const std::string& mima);
    static std::string registration(const std::string& id, const std::string& mima,
                                    const std::string& nickname);
    // "year-month-day-hour-minute-second" without leading zeros, month from 1: 2024-3-7-9-5-2.
    static std::string date(const std::tm& local);
    static std::string now();
};
