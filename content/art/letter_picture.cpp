/*
 * Turns a letter into a small picture in which single coloured pixels on a regular grid mark where
 * to trace and where not to. MakeMask rasterises the letter large and works out how its inked box
 * maps into the picture, and Covered then answers for each grid place whether the stroke runs
 * there. RenderLetterDots widens the grid until the dots fit the limit, groups them with
 * LabelComponents and colours them by tracing stage. Last it marks the grid places far from the
 * letter as wrong spots. The grid step is shared by all these passes, so they must use the same
 * start and spacing.
 */
#include <algorithm>
#include <cmath>

#include "content/art/picture.h"
#include "platform/render/text/text_renderer.h"

namespace art {

namespace {

using engine::Color32;

// The colour of a pixel carries its meaning: black for the first stage, blue for the second, red
// for a wrong spot. Pixels that get none of these keep the new texture's content.
constexpr Color32 kFirstStage{0, 0, 0, 255};
constexpr Color32 kSecondStage{0, 0, 255, 255};
constexpr Color32 kWrongSpot{255, 0, 0, 255};
// Upper limit for the letter's dots; wrong spots are not counted against it.
constexpr int kMaxDots = 255;

struct Box {
    int x0, y0, x1, y1;  // inclusive
};

// The letter's outline at a large size; its inked box is scaled into the picture.
struct LetterMask {
    std::shared_ptr<engine::Texture2D> glyph;
    // The default box has its end before its start, which stands for "no ink". Covered reads the
    // glyph without a null check, so test the box first, as RenderLetterDots does.
    Box ink{0, 0, -1, -1};
    double scale = 1, offX = 0, offY = 0;

    // Takes a position in picture pixels and maps it back into the glyph. The reach is divided by
    // the scale so that it stays 0.35 of a picture pixel: at a scale of 0.1 the nine samples lie
    // 3.5 glyph pixels apart. One inked sample is enough.
    bool Covered(double px, double py) const {
        // Samples across the middle of the picture pixel, so thin strokes still count.
        const double reach = 0.35 / scale;
        for (double dy : {-reach, 0.0, reach})
            for (double dx : {-reach, 0.0, reach}) {
                double mx = ink.x0 + (px - offX) / scale + dx;
                double my = ink.y0 + (py - offY) / scale + dy;
                if (mx < ink.x0 || my < ink.y0 || mx > ink.x1 + 1 || my > ink.y1 + 1) continue;
                if (glyph->GetPixel32(static_cast<int>(mx), static_cast<int>(my)).a >= 128)
                    return true;
            }
        return false;
    }
};

LetterMask MakeMask(const std::string& letter, int width, int height) {
    LetterMask m;
    engine::TextRequest r;
    r.text = letter;
    r.fontSize = 256;
    r.color = engine::Color::white();
    m.glyph = engine::TextRenderer::Rasterize(r);
    if (!m.glyph) return m;
    // Starts inside out, so the first inked pixel sets all four edges. If no pixel reaches alpha
    // 128 the box stays inverted and the mask is returned as empty.
    Box b{m.glyph->width(), m.glyph->height(), -1, -1};
    for (int y = 0; y < m.glyph->height(); ++y)
        for (int x = 0; x < m.glyph->width(); ++x)
            if (m.glyph->GetPixel32(x, y).a >= 128)
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    if (b.x1 < b.x0) return m;
    m.ink = b;
    // The smaller of the two ratios keeps the letter's proportions, and the offsets centre it. For
    // a 32 by 32 picture the margin is 3.2, leaving 25.6; ink of 100 by 200 gets min(0.256, 0.128)
    // = 0.128 and fills 12.8 by 25.6 at offset (9.6, 3.2).
    const double margin = std::max(2.0, std::min(width, height) * 0.1);
    const double inkW = b.x1 - b.x0 + 1, inkH = b.y1 - b.y0 + 1;
    m.scale = std::min((width - 2 * margin) / inkW, (height - 2 * margin) / inkH);
    m.offX = (width - inkW * m.scale) / 2;
    m.offY = (height - inkH * m.scale) / 2;
    return m;
}

struct Dot {
    int x, y;
    int component = -1;
};

// Labels 8-connected groups of grid dots; returns the number of groups.
int LabelComponents(std::vector<Dot>& dots, int step) {
    int count = 0;
    for (size_t seed = 0; seed < dots.size(); ++seed) {
        if (dots[seed].component >= 0) continue;
        std::vector<size_t> todo{seed};
        dots[seed].component = count;
        while (!todo.empty()) {
            Dot d = dots[todo.back()];
            todo.pop_back();
            // Compares with every dot, which stays cheap because there are at most 255. Diagonal
            // neighbours differ by one step on both axes and so still count as connected.
            for (size_t i = 0; i < dots.size(); ++i)
                if (dots[i].component < 0 && std::abs(dots[i].x - d.x) <= step &&
                    std::abs(dots[i].y - d.y) <= step) {
                    // The label is set when a dot is queued, not when it is taken out, so no dot
                    // enters the list twice.
                    dots[i].component = count;
                    todo.push_back(i);
                }
        }
        ++count;
    }
    return count;
}

}  // namespace

std::shared_ptr<engine::Texture2D> RenderLetterDots(const std::string& letter, int width,
                                                    int height) {
    auto picture = std::make_shared<engine::Texture2D>(width, height);
    picture->filterMode = engine::FilterMode::Point;
    LetterMask mask = MakeMask(letter, width, height);
    // Without ink the picture is returned untouched, with no wrong spots either.
    if (mask.ink.x1 < mask.ink.x0) return picture;

    std::vector<Dot> dots;
    int step = 2;
    // A wider step thins the grid: a 64 by 64 picture has 32 * 32 = 1024 places at step 2 and 21 *
    // 21 = 441 at step 3. The step that ends the loop is used for grouping and wrong spots too.
    for (;; ++step) {
        dots.clear();
        for (int y = step / 2; y < height; y += step)
            for (int x = step / 2; x < width; x += step)
                if (mask.Covered(x + 0.5, y + 0.5)) dots.push_back({x, y});
        if (dots.size() <= kMaxDots) break;
    }

    // The main stroke is traced first and the letter's dots second. A letter drawn in one
    // stroke is split along it: a tall one (alef) top half first, a wide one right half first.
    int groups = LabelComponents(dots, step);
    std::vector<int> sizes(groups, 0);
    for (const Dot& d : dots) ++sizes[d.component];
    // The largest group is the main stroke; on a tie the group found first wins. Sizes of 40, 6
    // and 6 give group 0.
    int main = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    if (groups > 1) {
        for (const Dot& d : dots)
            picture->SetPixel32(d.x, d.y, d.component == main ? kFirstStage : kSecondStage);
    } else {
        auto [minX, maxX] = std::minmax_element(
            dots.begin(), dots.end(), [](const Dot& a, const Dot& b) { return a.x < b.x; });
        auto [minY, maxY] = std::minmax_element(
            dots.begin(), dots.end(), [](const Dot& a, const Dot& b) { return a.y < b.y; });
        // Worked out before the sort, because the four iterators point into the vector that the
        // sort reorders.
        const bool tall = maxY->y - minY->y > maxX->x - minX->x;
        // Higher coordinates come first along the longer axis, and the other axis settles ties, so
        // the split does not depend on the order of equal elements.
        std::sort(dots.begin(), dots.end(), [tall](const Dot& a, const Dot& b) {
            return tall ? (a.y != b.y ? a.y > b.y : a.x > b.x)
                        : (a.x != b.x ? a.x > b.x : a.y > b.y);
        });
        // With an odd count the extra dot goes to the first stage: 9 dots split into 5 and 4.
        for (size_t i = 0; i < dots.size(); ++i)
            picture->SetPixel32(dots[i].x, dots[i].y,
                                i < (dots.size() + 1) / 2 ? kFirstStage : kSecondStage);
    }

    // Wrong spots: grid places clear of the letter by more than two grid steps, so a finger
    // slightly off the stroke is not punished.
    for (int y = step / 2; y < height; y += step)
        for (int x = step / 2; x < width; x += step) {
            // At step 2 a place within 4 pixels of a dot on both axes is left alone: for a dot at
            // (15, 15), (19, 19) stays unmarked and (21, 15) turns red. A dot is always near
            // itself, so this pass never paints over one.
            bool nearLetter = false;
            for (const Dot& d : dots)
                if (std::abs(d.x - x) <= 2 * step && std::abs(d.y - y) <= 2 * step) {
                    nearLetter = true;
                    break;
                }
            if (!nearLetter) picture->SetPixel32(x, y, kWrongSpot);
        }
    picture->Apply();
    return picture;
}

}  // namespace art
