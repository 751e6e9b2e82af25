/*
 * Builds the form bodies for login and registration: both hand their fields to FormEncoding::join
 * in a fixed order and add the device's local time, which now() reads and date() turns into text.
 */
#include "game/net/AccountForms.h"

#include <cstdio>

#include "game/data/FormEncoding.h"

std::string AccountForms::login(const std::string& id, const std::string& mima) {
    return FormEncoding::join({{"id", id}, {"mima", mima}, {"date", now()}});
}

std::string AccountForms::registration(const std::string& id, const std::string& mima,
                                       const std::string& nickname) {
    return FormEncoding::join(
        {{"id", id}, {"mima", mima}, {"nickname", nickname}, {"date", now()}});
}

std::string AccountForms::date(const std::tm& t) {
    char text[80];
    // tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 2 print as 2024-3.
    std::snprintf(text, sizeof text, "%d-%d-%d-%d-%d-%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string AccountForms::now() {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return date(local);
}
