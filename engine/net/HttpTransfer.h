#pragma once

#include <string>
#include <vector>

namespace ax {
class Scheduler;
}

namespace ax::network {

// Everything the worker thread needs for one transfer and everything it brings back, as plain
// values: the worker never touches a reference-counted object, whose counts are not atomic.
struct HttpTransfer {
    // In.
    unsigned long id = 0;
    bool post = false;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeout = 0;
    long readTimeout = 0;
    std::string caFile;
    Scheduler* scheduler = nullptr;

    // Out.
    bool succeed = false;
    long responseCode = 0;
    std::vector<char> responseBody;
    std::vector<char> responseHeader;
    std::string error;
};

}  // namespace ax::network
