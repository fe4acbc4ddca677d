/*
 * Queues the names a list still has to hand out: text entries and database entries go in at the
 * back, and TakeFirst removes them from the front.
 */
#include "content/catalog_list.h"

#include <algorithm>

#include "shell/tools.h"

namespace rubo {

void Catalog_List::AddSaved(const std::string& savedText) {
    for (const std::string& name : Tools::Split(savedText, '-'))
        if (name.size() > 1) names_.push_back(name);
}

void Catalog_List::AddFromDatabase(const cloud::Json& value, const std::string& savedText) {
    if (!value.is_array()) return;
    for (const cloud::Json& element : value) {
        if (!element.is_string()) continue;
        const std::string& name = element.get_ref<const std::string&>();
        if (name.empty()) continue;
        if (std::find(names_.begin(), names_.end(), name) != names_.end()) continue;
        // Still catches a saved name that TakeFirst has already removed from the queue.
        if (savedText.find(name) != std::string::npos) continue;
        names_.push_back(name);
    }
}

std::optional<std::string> Catalog_List::TakeFirst() {
    if (names_.empty()) return std::nullopt;
    // Moved out before the pop, which destroys the element.
    std::string first = std::move(names_.front());
    names_.pop_front();
    return first;
}

}  // namespace rubo
