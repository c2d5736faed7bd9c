#include "engine/framework/output/text_sections.h"

#include "runtime/strings.h"

namespace engine {

void FindTextSection(const TextSections& sections, std::string_view name, Integer& start) {
    start = 0;
    const std::string key = rt::UCase(name);
    for (std::size_t i = 0; i < sections.names.size() && i < sections.starts.size(); ++i)
        if (sections.names[i] == key) {
            start = sections.starts[i];
            return;
        }
}

std::string GetSectionText(const TextSections& sections, std::string_view name, Integer entry) {
    Integer start = 0;
    FindTextSection(sections, name, start);
    const long index = static_cast<long>(start) + entry;
    if (index < 0 || index >= static_cast<long>(sections.texts.size())) return {};
    return sections.texts[index];
}

void ReplaceEvery(std::string_view search, std::string_view replacement, std::string& text) {
    if (search.empty()) return;
    const std::string key = rt::UCase(search);
    std::size_t position = 0;
    for (;;) {
        const std::size_t match = rt::UCase(text).find(key, position);
        if (match == std::string::npos) return;
        text = text.substr(0, match) + std::string(replacement) + text.substr(match + search.size());
        position = match + replacement.size();
    }
}

}  // namespace engine
