// What a movie file tells the fake control to do (see fake_flash_control.h).
#pragma once

#include <string>
#include <vector>

struct cFakeFSCommand {
    unsigned delayMs;
    std::string command;
    std::string args;
};

struct cFakeMovie {
    bool found = false;
    unsigned playMs = 1000;
    std::vector<cFakeFSCommand> commands;
};

cFakeMovie ReadFakeMovie(const std::string& path);
