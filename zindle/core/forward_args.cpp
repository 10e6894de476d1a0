/*
 * Packs arguments into one zero-separated block and splits it again; empty arguments survive, so
 * "a" and "" become a, zero, zero.
 */
#include "forward_args.h"

std::wstring PackArguments(const std::vector<std::wstring>& args) {
    std::wstring block;
    for (const std::wstring& a : args) {
        block += a;
        block += L'\0';
    }
    return block;
}

bool UnpackArguments(const wchar_t* units, size_t count, std::vector<std::wstring>* args) {
    // The final zero guarantees that the loop below closes the last argument.
    if (!units || count == 0 || count > kForwardMaxUnits || units[count - 1] != L'\0') return false;
    std::vector<std::wstring> out;
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        if (units[i] != L'\0') continue;
        out.emplace_back(units + start, i - start);
        start = i + 1;
    }
    *args = std::move(out);
    return true;
}
