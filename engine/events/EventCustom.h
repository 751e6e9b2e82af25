/*
 * An event found by its name, carrying an untyped pointer that it neither copies nor frees, so the
 * sender must keep the target alive.
 */
#pragma once

#include <string>

#include "events/Event.h"

namespace ax {

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::CUSTOM), name_(std::move(name)) {}

    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace ax
