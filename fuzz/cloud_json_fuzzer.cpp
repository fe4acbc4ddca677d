// Fuzzes the cloud's JSON tree both ways: a written value turned into leaf rows and back
// (first byte even), and stored leaf rows ("path<TAB>value" lines) read back as a value (first
// byte odd), as every read of the realtime tree does.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/json_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<cloud::LeafRow> rows;
    if (data[0] % 2 == 0) {
        auto value = nlohmann::json::parse(text, nullptr, false);
        if (value.is_discarded() || !cloud::FlattenJson("", value, rows)) return 0;
    } else {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            size_t tab = line.find('\t');
            if (tab != std::string_view::npos)
                rows.push_back(
                    {std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
            start = end + 1;
        }
    }
    cloud::BuildJson("", rows);
    return 0;
}
