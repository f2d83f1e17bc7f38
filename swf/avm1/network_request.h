// A request the movie made of the network. A saver sends none; the host
// hears of each so that a developer's tool can show what the movie asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace swf {

struct cNetworkRequest {
    enum class Kind { Fetch, Socket };
    Kind kind = Kind::Fetch;
    std::string url;  // a socket's host
    int port = 0;     // sockets only
    std::string method = "GET";
    std::string mimeType;  // of a posted body
    std::vector<uint8_t> body;
};

}  // namespace swf
