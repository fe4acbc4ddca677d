// The pending names of a gallery section: the saved (downloaded or watched) items first, in
// their stored order, then the database items not listed yet, in database order.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/cloud/backend.h"

namespace rubo {

class Catalog_List {
public:
    void Clear() { names_.clear(); }
    // Every entry of the dash list `savedText` longer than one character, exactly as stored.
    void AddSaved(const std::string& savedText);
    // The string entries of the database list `value` that are neither pending already nor
    // contained in `savedText`; anything but a list adds nothing.
    void AddFromDatabase(const cloud::Json& value, const std::string& savedText);
    // Removes and returns the first pending name.
    std::optional<std::string> TakeFirst();
    bool empty() const { return names_.empty(); }
    const std::deque<std::string>& names() const { return names_; }

private:
    std::deque<std::string> names_;
};

}  // namespace rubo
