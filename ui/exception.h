// The framework's own exception family. TApplication::ShowException shows
// its message; anything else that escapes the message loop is reported by
// the entry point in its own way.
#pragma once

#include <string>
#include <utility>

class Exception {
public:
    explicit Exception(std::string message) : message(std::move(message)) {}
    virtual ~Exception() = default;

    const std::string& Message() const { return message; }

private:
    std::string message;
};
