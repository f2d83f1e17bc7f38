#include "saver/flash_com_error.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "support/error_codes.h"

std::string ComErrorText(const std::string& what, HRESULT result) {
    std::string text = SystemErrorText(static_cast<ErrorCode>(result));
    while (!text.empty() && (text.back() == '.' || isspace(static_cast<unsigned char>(text.back())))) {
        text.pop_back();
    }
    char code[16];
    snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    if (text.empty()) {
        return what + " (" + code + ")";
    }
    return what + ": " + text + " (" + code + ")";
}

void CheckCom(HRESULT result, const std::string& what) {
    if (FAILED(result)) {
        throw std::runtime_error(ComErrorText(what, result));
    }
}
