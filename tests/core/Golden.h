#pragma once
// Expected texts kept as files beside the tests (tests/core/golden/), read
// as bytes: CR LF line breaks and all.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

inline std::string golden(const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(__FILE__).parent_path() / "golden" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "(missing golden file " + path.string() + ")";
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
