// The art toolkit's svg pieces: reading them from a list line, refusing bad files by name,
// drawing them alike at any size, and the licence list of the shipped files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/art/picture.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/file.h"
#include "platform/render/svg/svg_picture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Follows svg art from a line of the picture list to drawn pixels, and checks the shipped files
// against their licence list. Line parses a list line into a spec, which tests inspect, render or
// turn into an svg document. Where a test needs art of its own, TempDir holds small files and the
// spec is filled in by hand, because a list line refuses absolute paths. The rendering tests
// compare single pixels or averages, and the failure tests look for the file name and reason in
// the error. The shipped files are found through RUBO_SOURCE_DIR.
std::string SourceDir() {
    const char* src = std::getenv("RUBO_SOURCE_DIR");
    return src ? src : "";
}

// A folder that lives as long as the object. The process id in its name keeps test processes
// running side by side apart, but two objects in one process would share the folder, and the first
// to go would delete it for both.
class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("rubo-art-svg-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TempDir() {
        // With an error code remove_all reports failure instead of throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Returns the full path, ready to be used as a piece's file. The unnamed stream is closed by
    // the end of its statement, so the file is complete by then.
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path p = path_ / name;
        std::ofstream(p) << text;
        return p.string();
    }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

// A line that does not parse is recorded as a failure and yields a default spec, so the caller can
// go on without reading an empty optional.
art::PictureSpec Line(const std::string& line) {
    std::string error;
    auto p = art::ParsePictureLine(line, &error);
    EXPECT_TRUE(p) << line << ": " << error;
    return p.value_or(art::PictureSpec{});
}

TEST(ArtSvg, PiecesPlacementsAndPosesAreReadFromTheLine) {
    auto one = Line("apple | 96x96 | circle #FFEBEE | svg food/apple.svg | -");
    EXPECT_EQ(one.content, art::Content::Svg);
    ASSERT_EQ(one.pieces.size(), 1u);
    EXPECT_EQ(one.pieces[0].file, "food/apple.svg");
    // The line gives no size, so this is the default.
    EXPECT_FLOAT_EQ(one.pieces[0].placement.size, 0.8f);
    // A dash in the last field means that no foreground colour was given.
    EXPECT_FALSE(one.foregroundGiven);

    auto scene = Line(
        "land | 200x100 | none | svg map/land_0.svg fill + nature/sun.svg 0.3 0.9 0.1 gray | "
        "#FF000080");
    // The plus sign separates pieces, each with its own placement: the first fills the picture,
    // while the second gives size 0.3, then x 0.9 and y 0.1, then gray.
    ASSERT_EQ(scene.pieces.size(), 2u);
    EXPECT_TRUE(scene.pieces[0].placement.fill);
    EXPECT_FLOAT_EQ(scene.pieces[1].placement.size, 0.3f);
    EXPECT_FLOAT_EQ(scene.pieces[1].placement.x, 0.9f);
    EXPECT_FLOAT_EQ(scene.pieces[1].placement.y, 0.1f);
    EXPECT_TRUE(scene.pieces[1].placement.gray);
    EXPECT_TRUE(scene.foregroundGiven);

    struct Pose {
        const char* content;
        const char* file;
    };
    // A bare robot takes the greeting pose. A size or fill after it is read as placement and does
    // not change which file is chosen.
    for (Pose p : {Pose{"robot", "rubo/greeting.svg"}, Pose{"robot pointing", "rubo/pointing.svg"},
                   Pose{"robot cheering 0.5", "rubo/cheering.svg"},
                   Pose{"robot fill", "rubo/greeting.svg"}}) {
        auto r = Line(std::string("r | 64x64 | none | ") + p.content + " | -");
        ASSERT_EQ(r.pieces.size(), 1u) << p.content;
        EXPECT_EQ(r.pieces[0].file, p.file) << p.content;
    }

    struct Bad {
        const char* content;
        const char* reason;
    };
    // File names may not climb out of the art folder or be absolute. A placement takes a size
    // alone or a size with both x and y, so two numbers are refused, and so is a size of 9.
    for (Bad b :
         {Bad{"svg", "needs a file"}, Bad{"svg ../secret.svg", "bad svg file name"},
          Bad{"svg /etc/passwd", "bad svg file name"},
          Bad{"svg food/apple.svg big", "bad placement"},
          Bad{"svg food/apple.svg 0.5 0.5", "bad placement"},
          Bad{"svg food/apple.svg 9", "bad placement"}, Bad{"robot dancing", "unknown pose"},
          Bad{"robot greeting + cheering", "one pose"}}) {
        std::string error;
        EXPECT_FALSE(
            art::ParsePictureLine(std::string("x | 8x8 | none | ") + b.content + " | -", &error))
            << b.content;
        // The reason is checked as well, so a line refused for some other fault does not pass.
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.content << ": " << error;
    }
}

TEST(ArtSvg, AMissingOrMalformedFileFailsThePictureWithItsName) {
    TempDir dir;
    struct Case {
        const char* file;
        const char* text;  // null: not written
        const char* reason;
    };
    for (Case c : {Case{"missing.svg", nullptr, "no such file"},
                   Case{"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", ""},
                   Case{"text.svg", "just some words", "not an SVG document"},
                   Case{"nobox.svg",
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                        "<rect width=\"4\" height=\"4\"/></svg>",
                        "viewBox"}}) {
        SCOPED_TRACE(c.file);
        // The missing file gets a path in the same folder but is not written, so its error can be
        // checked for the full path like the others.
        const std::string path =
            c.text ? dir.Write(c.file, c.text) : (fs::path(dir.path()) / c.file).string();
        art::PictureSpec spec;
        spec.name = "piece";
        spec.content = art::Content::Svg;
        spec.pieces = {{path, {}}};
        std::string error;
        EXPECT_EQ(art::RenderPicture(spec, &error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ArtSvg, PiecesThatShareAnIdKeepTheirOwnPaint) {
    TempDir dir;
    // Both files define a gradient with the id "paint". If the pieces were joined into one
    // document with their ids unchanged, both rectangles would refer to the same gradient and come
    // out in one colour.
    auto piece = [&](const char* name, const char* color) {
        return dir.Write(name, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                           "viewBox=\"0 0 10 10\"><defs><linearGradient "
                                           "id=\"paint\"><stop stop-color=\"") +
                                   color +
                                   "\"/></linearGradient></defs><rect width=\"10\" "
                                   "height=\"10\" fill=\"url(#paint)\"/></svg>");
    };
    art::PictureSpec spec;
    spec.name = "pair";
    spec.width = 20;
    spec.height = 10;
    spec.content = art::Content::Svg;
    // The placement values are fill, size, x, y and gray. On a width of 20, x 0.25 and 0.75 centre
    // the squares at 5 and 15, which are the columns sampled below.
    spec.pieces = {{piece("red.svg", "#FF0000"), {false, 1.0f, 0.25f, 0.5f, false}},
                   {piece("blue.svg", "#0000FF"), {false, 1.0f, 0.75f, 0.5f, false}}};
    std::string error;
    auto picture = art::RenderPicture(spec, &error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->GetPixel32(5, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture->GetPixel32(15, 5), (Color32{0, 0, 255, 255}));
}

TEST(ArtSvg, AnOutlineIsABlackEdgeAroundAPaleGreyOfTheArt) {
    TempDir dir;
    art::PictureSpec spec;
    spec.name = "sketch";
    spec.width = spec.height = 100;
    spec.content = art::Content::Svg;
    art::Placement outlined{false, 0.5f, 0.5f, 0.5f, false};
    outlined.outline = true;
    spec.pieces = {{dir.Write("red.svg",
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "viewBox=\"0 0 10 10\"><rect width=\"10\" "
                              "height=\"10\" fill=\"#FF0000\"/></svg>"),
                    outlined}};
    std::string error;
    auto picture = art::RenderPicture(spec, &error);
    ASSERT_NE(picture, nullptr) << error;
    // Size 0.5, centred on 100 pixels, puts the art between 25 and 75. Row 50 is therefore inside
    // it, row 24 is the first pixel above its top edge, and row 10 is well clear of the outline.
    const Color32 inside = picture->GetPixel32(50, 50), edge = picture->GetPixel32(50, 24),
                  away = picture->GetPixel32(50, 10);
    // Equal channels mean grey, and a value above 140 makes it a pale one, although the art itself
    // is pure red.
    EXPECT_TRUE(inside.r == inside.g && inside.g == inside.b && inside.r > 140)
        << "grey, not red: " << int(inside.r) << " " << int(inside.g);
    EXPECT_TRUE(edge.r < 40 && edge.a > 200) << "black just outside the art";
    EXPECT_EQ(away.a, 0) << "nothing further out";
    // The same flag can be set from a list line, with the word outline after the size.
    EXPECT_TRUE(
        Line("s | 64x64 | none | svg food/apple.svg 0.7 outline | -").pieces[0].placement.outline);
}

TEST(ArtSvg, APictureDrawnAtTwoSizesHasTheSameLookAndSharpEdges) {
    auto small = Line("apple | 64x64 | circle #FFEBEE | svg food/apple.svg 0.7 | -");
    // Only the pixel size changes; the placement is a share of the picture, so the art should
    // scale with it.
    auto large = small;
    large.width = large.height = 128;
    auto a = art::RenderPicture(small), b = art::RenderPicture(large);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(b->vectorArt) << "the picture keeps its art for drawing at other sizes";
    // The large one brought down to the small one's size matches it.
    long total = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color32 s = a->GetPixel32(x, y);
            int sum[4] = {};
            // One small pixel covers a block of 2 by 2 large ones, so the four are summed and
            // divided by 4 before comparing.
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    Color32 l = b->GetPixel32(2 * x + dx, 2 * y + dy);
                    sum[0] += l.r, sum[1] += l.g, sum[2] += l.b, sum[3] += l.a;
                }
            total += std::abs(sum[0] / 4 - s.r) + std::abs(sum[1] / 4 - s.g) +
                     std::abs(sum[2] / 4 - s.b) + std::abs(sum[3] / 4 - s.a);
        }
    // The total covers 64 * 64 pixels with 4 channels each, 16384 values, so the limit is a mean
    // difference of 6 steps out of 255. This leaves room for smoothing at the edges, which differs
    // between sizes.
    EXPECT_LT(double(total) / (64 * 64 * 4), 6.0);
    // The rim's outer edge at the large size is as sharp as at the small one: at most one
    // partly covered pixel where the row through the middle enters the disc.
    for (const auto& t : {a, b}) {
        int soft = 0;
        const int y = t->height() / 2;
        // Only the first eighth of the row is scanned, 8 pixels of 64 or 16 of 128, so that just
        // the rim on the left is met. An alpha strictly between 20 and 235 counts as partly
        // covered.
        for (int x = 0; x < t->width() / 8; ++x)
            soft += t->GetPixel32(x, y).a > 20 && t->GetPixel32(x, y).a < 235;
        EXPECT_LE(soft, 1) << t->width();
    }
}

TEST(ArtSvg, VectorPicturesAreWholeSvgDocuments) {
    auto spec = Line("node | 96x96 | circle #42A5F5 | robot thinking 0.7 | #81D4FA");
    std::string error;
    const std::string doc = art::PictureSvgDocument(spec, &error);
    ASSERT_FALSE(doc.empty()) << error;
    // The line's foreground colour ends up as a color attribute in the document.
    EXPECT_NE(doc.find("color=\"#81D4FA\""), std::string::npos);
    // Reading the text back with the renderer's own svg reader shows that it stands alone as a
    // document, with the width the line asked for.
    auto picture = render::SvgPicture::FromBytes(reinterpret_cast<const uint8_t*>(doc.data()),
                                                 doc.size(), &error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width(), 96);
    // A text picture has no svg document, and the empty result says so.
    EXPECT_TRUE(art::PictureSvgDocument(Line("t | 8x8 | none | text x | -")).empty());
}

TEST(ArtSvg, AssetsLoadAnSvgBeforeAPngOfTheSameName) {
    TempDir dir;
    auto spec = Line("thing | 40x40 | circle #43A047 | none | -");
    dir.Write("thing.svg", art::PictureSvgDocument(spec));
    // This is not a valid image, so a loader that took the png first could not produce the texture
    // expected below.
    dir.Write("thing.png", "not looked at");
    Assets::AddSearchPath(dir.path());
    auto texture = Assets::LoadTexture("thing");
    // Reset comes before the checks, because a failed ASSERT leaves the test at once and would
    // keep the search path for later tests.
    Assets::Reset();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->vectorArt);
    EXPECT_EQ(texture->width(), 40);
    // The line has no content besides its disc, so the centre pixel is the plain background colour
    // #43A047.
    EXPECT_EQ(texture->GetPixel32(20, 20), (Color32{0x43, 0xA0, 0x47, 255}));
}

// SOURCES.txt names every shipped svg file and where it came from; LICENSES.md holds the
// licence of every package named; the app's pictures use only listed files.
TEST(ArtSvg, TheLicenceListNamesEveryShippedPicture) {
    const fs::path art = fs::path(SourceDir()) / "content/art/svg";
    auto sources = File::ReadAllText((art / "SOURCES.txt").string());
    auto licences = File::ReadAllText((art / "LICENSES.md").string());
    ASSERT_TRUE(sources && licences);
    std::map<std::string, std::string> listed;  // file -> package
    std::istringstream lines(*sources);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> parts;
        std::istringstream fields(line);
        for (std::string f; std::getline(fields, f, '|');) {
            // Trims the blanks on both sides. For a field of only blanks the first erase empties
            // it, and the second then starts at 0 and has nothing left to remove.
            f.erase(0, f.find_first_not_of(' '));
            f.erase(f.find_last_not_of(' ') + 1);
            parts.push_back(f);
        }
        // Exactly three fields are required. The check stops the test, since the lines below index
        // into the parts.
        ASSERT_EQ(parts.size(), 3u) << line;
        // emplace does not replace an existing entry, so a false second marks a file that is
        // listed twice.
        EXPECT_TRUE(listed.emplace(parts[0], parts[1]).second) << parts[0] << " listed twice";
        // Files marked "ours" come from no outside package and need no licence section.
        if (parts[1] != "ours") {
            EXPECT_NE(licences->find("## " + parts[1]), std::string::npos)
                << parts[1] << " has no licence section";
        }
    }
    std::set<std::string> shipped;
    // Names are taken relative to the art folder and with forward slashes, the form the list uses,
    // so they compare equal on any platform.
    for (const auto& entry : fs::recursive_directory_iterator(art))
        if (entry.path().extension() == ".svg")
            shipped.insert(fs::relative(entry.path(), art).generic_string());
    // Checked in both directions: a new file without a line fails here, and a line whose file was
    // removed or renamed fails in the next loop.
    for (const auto& file : shipped) EXPECT_TRUE(listed.count(file)) << file << " is not listed";
    for (const auto& [file, package] : listed)
        EXPECT_TRUE(shipped.count(file)) << file << " is listed but missing";

    auto pictures = File::ReadAllText(SourceDir() + "/content/art/pictures.txt");
    ASSERT_TRUE(pictures);
    // A picture may use only listed files, and since every listed file must also be shipped, this
    // catches a picture that names a file which does not exist.
    for (const auto& p : art::ParsePictureList(*pictures).pictures)
        for (const auto& piece : p.pieces)
            EXPECT_TRUE(listed.count(piece.file)) << p.name << " uses " << piece.file;
}

}  // namespace
