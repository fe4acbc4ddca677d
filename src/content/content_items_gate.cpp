/*
 * Polls in Update and activates the listed items a single time, once the storage manager reports
 * its dependency check done.
 */
#include "content/content_items_gate.h"

namespace rubo {

void Content_Items_Gate::Update() {
    if (opened_ || !storage || !storage->dependencyChecked()) return;
    opened_ = true;
    for (auto& item : items)
        if (item) item->SetActive(true);
}

}  // namespace rubo
