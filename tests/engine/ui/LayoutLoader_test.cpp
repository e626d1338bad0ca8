/*
 * Drives the layout loader from JSON text to a live widget tree and checks both what it builds and
 * what it refuses. Small string builders produce documents of a chosen width, depth or single key,
 * which are written into the fixture's folder and loaded by relative name. A load that succeeds is
 * checked through the returned root and tag lookups below it. A load that fails must give a null
 * root and a line in the log capture, which is shared across loads and so is cleared before a
 * refusal is tried.
 */
#include "engine/base/Log.h"
#include "engine/io/FileLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "tests/support/UiFixture.h"

#include <set>
#include <sys/stat.h>

using namespace tb;

namespace {

class LayoutLoaderTest : public UiFixture {
  protected:
    // Matches a substring of a single captured line, so expected messages can be fragments. It
    // sees whatever was captured since the last clear(), so a caller that does not clear first may
    // match the message of an earlier load.
    bool logged(const std::string& fragment) const {
        for (const std::string& line : LogCapture::instance().lines()) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
};

// A root with `count` plain children.
std::string flat(size_t count) {
    // The root counts as a widget too: flat(n) holds n + 1 of them, so flat(MAX_WIDGETS - 1) is
    // exactly at the limit and flat(MAX_WIDGETS) is one over.
    std::string children;
    // The comma goes before every child but the first, as JSON allows no trailing comma.
    for (size_t i = 0; i < count; ++i)
        children += std::string(i ? "," : "") + R"({"kind": "node"})";
    return R"({"root": {"kind": "node", "children": [)" + children + "]}}";
}

// A root with one key set to a raw JSON value.
std::string rootWith(const std::string& key, const std::string& value) {
    // The value is pasted in as it stands, so a string has to bring its own quotes, while numbers
    // and arrays go in bare.
    return R"({"root": {"kind": "text", ")" + key + "\": " + value + "}}";
}

// A chain of `levels` nested plain widgets; the deepest has tag 999.
std::string nested(int levels) {
    // The objects in `open` stay unclosed while deeper levels are added, and `close` collects the
    // matching ends. For two levels `open` is {"kind": "node", "children": [{"kind": "node",
    // "tag": 999 and `close` is }]}.
    std::string open, close;
    for (int i = 1; i <= levels; ++i) {
        open += std::string(i > 1 ? ", \"children\": [" : "") + "{\"kind\": \"node\"" +
                (i == levels ? ", \"tag\": 999" : "");
        // Prepending puts the ends of the deepest level first, the order in which the brackets
        // must close. Level 1 has no children array around it and so adds only a brace.
        close = (i > 1 ? "}]" : "}") + close;
    }
    return "{\"version\": 1, \"root\": " + open + close + "}";
}

// Several values are chosen to tell rules apart. The panel is listed first but has the higher z,
// and its size [1, 1] disagrees with its picture. The text sits under a node without a tag, so
// finding it takes a search through that node. Button 32 says nothing about touches, whereas
// button 40 turns them off and names a picture the test never writes.
constexpr const char* SCREEN = R"({
  "version": 1,
  "root": {
    "kind": "node", "name": "root", "size": [960, 540],
    "children": [
      { "kind": "image", "tag": 30, "name": "panel", "position": [480, 270], "image": "ui/panel.png",
        "size": [1, 1], "touchEnabled": true, "z": 2,
        "children": [
          { "kind": "button", "tag": 32, "position": [880, 60], "normal": "ui/skip.png",
            "pressed": "ui/skip_dn.png", "scale": [0.5, 2], "rotation": 30, "flipX": true },
          { "kind": "node", "children": [
            { "kind": "text", "tag": 46, "position": [120, 500], "font": "fonts/digits.fnt",
              "text": "0", "color": [255, 128, 0], "opacity": 200, "anchor": [0, 1] } ] }
        ] },
      { "kind": "button", "tag": 40, "normal": "ui/missing.png", "size": [10, 20], "visible": false,
        "touchEnabled": false, "scale": 3 }
    ]
  }
})";

TEST_F(LayoutLoaderTest, BuildsTheTreeThroughTheFileLoaderAndFindsNestedTags) {
    writePicture("ui/panel.png", 200, 100);
    writePicture("ui/skip.png", 40, 20);
    writePicture("ui/skip_dn.png", 40, 20);
    writeDigitFont("fonts/digits.fnt");
    writeFile("ui/screen.json", SCREEN);
    std::set<std::string> read;
    // Notes the paths that pass through the loader, cut down to the form used in the layout: the
    // folder and the separator after it are dropped. This relies on the paths lying under `dir`.
    FileLoader::instance().setContentFilter([&](const std::string& path, unsigned char*, size_t) {
        read.insert(path.substr(dir.string().size() + 1));
    });

    Widget* root = LayoutLoader::load("ui/screen.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(read.count("ui/screen.json"));
    EXPECT_TRUE(read.count("ui/skip.png"));
    // The single reference together with membership in the pool means the caller gets an
    // autoreleased root: whoever wants to keep it past the next drain must retain it or attach it
    // to something that does.
    EXPECT_EQ(root->referenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::instance().contains(root));
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(960, 540));
    // Neither the root nor the panel gives an anchor, so this and the panel's check below pin the
    // defaults: the corner for a plain widget, the centre for an image.
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));

    // Children in z-order: the hidden button (z 0) before the panel (z 2).
    ASSERT_EQ(root->getChildren().size(), 2u);
    EXPECT_EQ(root->getChildren()[0]->getTag(), 40);

    auto* panel = root->findByTag<ImageView>(30);
    ASSERT_NE(panel, nullptr);
    // The picture's 200 x 100 wins over the [1, 1] in the file.
    EXPECT_EQ(panel->getContentSize(), Size(200, 100));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getPosition(), Vec2(480, 270));
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->dumpTexture(), "ui/panel.png");

    auto* skip = root->findByTag<Button>(32);
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getParent(), panel);
    EXPECT_EQ(skip->getContentSize(), Size(40, 20));
    // An array scales the axes separately; the single number 3 on button 40 is checked on the y
    // axis further down.
    EXPECT_EQ(skip->getScaleX(), 0.5f);
    EXPECT_EQ(skip->getScaleY(), 2.0f);
    EXPECT_EQ(skip->getRotation(), 30.0f);
    EXPECT_TRUE(skip->isFlippedX());
    // Nothing in the file asks for this: a button takes touches unless told otherwise, unlike a
    // plain widget.
    EXPECT_TRUE(skip->isTouchEnabled());
    EXPECT_EQ(skip->dumpTexture(), "ui/skip.png");

    auto* score = root->findByTag<TextBMFont>(46);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "0");
    // One digit of the test font measures 10 x 12.
    EXPECT_EQ(score->getContentSize(), Size(10, 12));
    EXPECT_EQ(score->getColor(), (Color3B{255, 128, 0}));
    EXPECT_EQ(score->getOpacity(), 200);
    EXPECT_EQ(score->getAnchorPoint(), Vec2(0, 1));
    // The step in between is the untagged node, which must stay in the tree and not be folded
    // away.
    EXPECT_EQ(score->getParent()->getParent(), panel);

    // A picture that does not load leaves the button with the size of the file.
    auto* hidden = root->findByTag<Button>(40);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->isTouchEnabled());
    EXPECT_EQ(hidden->getContentSize(), Size(10, 20));
    EXPECT_EQ(hidden->getScaleY(), 3.0f);

    // Tag 30 exists but belongs to an image, so a lookup for a button gives null, just as an
    // unknown tag does.
    EXPECT_EQ(root->findByTag<Button>(30), nullptr);
    EXPECT_EQ(root->findByTag(12345), nullptr);
}

TEST_F(LayoutLoaderTest, LoadedButtonTakesTouchesInTheRunningScene) {
    writePicture("ui/skip.png", 40, 20);
    Widget* root = LayoutLoader::loadFromString(
        R"({"root": {"kind": "node", "children": [{"kind": "button", "tag": 7, "position": [50, 50],
            "normal": "ui/skip.png"}]}})",
        "inline");
    ASSERT_NE(root, nullptr);
    // The tree has to hang in the running scene before the touches are sent, and the listener has
    // to be in place by then too.
    scene->addChild(root);
    record(root->findByTag(7));
    down({50, 50});
    up({50, 50});
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(LayoutLoaderTest, AcceptsTheDeepestTreeAllowed) {
    // The root is level 1, so the chain has exactly MAX_DEPTH widgets. Finding tag 999 shows that
    // the last level was built and not silently cut off.
    writeFile("deep.json", nested(LayoutLoader::MAX_DEPTH));
    Widget* root = LayoutLoader::load("deep.json");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->findByTag(999), nullptr);
}

TEST_F(LayoutLoaderTest, AcceptsTheLargestTreeAndLongestStringsAllowed) {
    // With the root this makes MAX_WIDGETS widgets, the largest number accepted.
    writeFile("wide.json", flat(LayoutLoader::MAX_WIDGETS - 1));
    Widget* root = LayoutLoader::load("wide.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildren().size(), LayoutLoader::MAX_WIDGETS - 1);
    // The limit applies to the characters between the quotes; the quotes themselves are not
    // counted.
    writeFile("long.json", rootWith("name", "\"" + std::string(LayoutLoader::MAX_STRING_BYTES, 'x') + "\""));
    ASSERT_NE(LayoutLoader::load("long.json"), nullptr);
}

// Numbers that are finite as doubles but not as the floats they are stored in, and trees or strings
// beyond the limits: each refused whole, naming the key or the limit.
TEST_F(LayoutLoaderTest, RefusesValuesOutOfRangeAndTreesBeyondTheLimits) {
    const std::string overlong = "\"" + std::string(LayoutLoader::MAX_STRING_BYTES + 1, 'x') + "\"";
    // The largest float is about 3.4e38, so 1e39 and -3.5e38 are valid doubles that would become
    // infinite when narrowed. 2147483648 is one more than a 32-bit int holds. flat(100000) takes
    // about 17 bytes a child, 1.7 million in total, and so stays below the file limit and reaches
    // the widget limit. The last text also breaks the string limit, but the file size must be
    // reported first. The messages spell the limits out as digits, so a changed constant needs its
    // text changed here.
    const std::pair<std::string, std::string> cases[] = {
        {rootWith("rotation", "1e39"), "root: \"rotation\" must be a number"},
        {rootWith("rotation", "-3.5e38"), "root: \"rotation\" must be a number"},
        {rootWith("position", "[0, 1e39]"), "root: \"position\" must be an array of two numbers"},
        {rootWith("anchor", "[-1e300, 0]"), "root: \"anchor\" must be an array of two numbers"},
        {rootWith("size", "[1e39, 1]"), "root: \"size\" must be an array of two numbers"},
        {rootWith("scale", "1e39"), "root: \"scale\" must be a number or"},
        {rootWith("scale", "[1, 1e39]"), "root: \"scale\" must be an array of two numbers"},
        {rootWith("opacity", "255.5"), "root: \"opacity\" must be an integer 0..255"},
        {rootWith("z", "2147483648"), "root: \"z\" must be an integer"},
        {rootWith("text", overlong), "root: \"text\" is longer than 4096 bytes"},
        {rootWith("font", overlong), "root: \"font\" is longer than 4096 bytes"},
        {flat(LayoutLoader::MAX_WIDGETS), "bad.json: the tree has more than 10000 widgets"},
        {flat(100000), "bad.json: the tree has more than 10000 widgets"},
        {rootWith("text", "\"" + std::string(LayoutLoader::MAX_FILE_BYTES, 'x') + "\""),
         "bad.json: the file is larger than 4194304 bytes"},
    };
    for (const auto& [contents, message] : cases) {
        SCOPED_TRACE(message);
        writeFile("bad.json", contents);
        // Without this a message left by the previous case could satisfy the check.
        LogCapture::instance().clear();
        EXPECT_EQ(LayoutLoader::load("bad.json"), nullptr);
        EXPECT_TRUE(logged(message)) << testing::PrintToString(LogCapture::instance().lines());
    }
}

// Only regular files are opened: a FIFO would block open() for ever, a device would never end.
TEST_F(LayoutLoaderTest, RefusesAnEntryThatIsNotARegularFile) {
    // Asserted because a FIFO that was never created would be reported with the same message as
    // one that was refused, and the test would pass for the wrong reason.
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.json");
    // The link's target is what counts: /dev/zero has no end, so reading it until the end would
    // not return.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    for (const char* name : {"fifo.json", "folder.json", "zero.json"}) {
        SCOPED_TRACE(name);
        LogCapture::instance().clear();
        EXPECT_EQ(LayoutLoader::load(name), nullptr);
        // These entries are reported in the same words as a file that does not exist.
        EXPECT_TRUE(logged(std::string("LayoutLoader: ") + name + ": the file is missing or empty"));
    }
}

TEST_F(LayoutLoaderTest, RefusesBrokenFilesWithALogLineAndNoRoot) {
    struct Case {
        const char* name;
        std::string contents; // empty: no file at all
        // A fragment is enough, so some cases give only the part about the key and leave out the
        // path of the widget.
        std::string logged;
    };
    // The path in a message counts children from zero: root.children[1].children[0] is the first
    // child of the root's second child, the one whose kind is 3. The tag 4294967296 is 2 to the
    // power 32, which would turn into 0 if it were cut to 32 bits instead of refused. The opacity
    // 256 is the first value past the range, and the 65 levels are one more than MAX_DEPTH.
    const std::vector<Case> cases = {
        {"missing file", "", "bad.json: the file is missing or empty"},
        {"not JSON", "{\"root\": {\"kind\": ", "bad.json: not valid JSON"},
        {"not an object", "[1, 2]", "bad.json: not a JSON object"},
        {"no root", R"({"version": 1})", "bad.json: no \"root\" object"},
        {"root not an object", R"({"root": "node"})", "bad.json: no \"root\" object"},
        {"other version", R"({"version": 2, "root": {"kind": "node"}})", "\"version\" must be 1"},
        {"no kind", R"({"root": {"tag": 1}})", "root: \"kind\" is missing"},
        {"unknown kind", R"({"root": {"kind": "slider"}})", "root: unknown kind \"slider\""},
        {"unknown kind deep inside",
         R"({"root": {"kind": "node", "children": [{"kind": "image"}, {"kind": "node", "children": [{"kind": 3}]}]}})",
         "root.children[1].children[0]: \"kind\" must be a string"},
        {"tag as text", R"({"root": {"kind": "node", "tag": "5"}})", "root: \"tag\" must be an integer"},
        {"tag too big", R"({"root": {"kind": "node", "tag": 4294967296}})", "\"tag\" must be an integer"},
        {"fractional z", R"({"root": {"kind": "node", "z": 1.5}})", "\"z\" must be an integer"},
        {"short position", R"({"root": {"kind": "node", "position": [1]}})", "\"position\" must be an array"},
        {"scale as text", R"({"root": {"kind": "node", "scale": "2"}})", "\"scale\" must be a number or"},
        {"opacity out of range", R"({"root": {"kind": "node", "opacity": 256}})",
         "\"opacity\" must be an integer 0..255"},
        {"colour of two", R"({"root": {"kind": "node", "color": [1, 2]}})",
         "\"color\" must be an array of three"},
        {"visible as number", R"({"root": {"kind": "node", "visible": 1}})",
         "\"visible\" must be true or false"},
        {"picture as number", R"({"root": {"kind": "image", "image": 5}})", "\"image\" must be a string"},
        {"children not an array", R"({"root": {"kind": "node", "children": {}}})",
         "\"children\" must be an array"},
        {"child not an object", R"({"root": {"kind": "node", "children": [7]}})",
         "root.children[0]: a widget must be an object"},
        {"65 levels", nested(LayoutLoader::MAX_DEPTH + 1), "bad.json: the tree is deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // The file name is shared by the cases, so the old file must go first; otherwise a case
        // with empty contents would load what the case before it left behind.
        std::filesystem::remove(dir / "bad.json");
        if (!c.contents.empty()) writeFile("bad.json", c.contents);
        LogCapture::instance().clear();
        EXPECT_EQ(LayoutLoader::load("bad.json"), nullptr) << c.name;
        // Whatever the reason, a refusal names the loader and the file. The check after it looks
        // for the particular reason.
        EXPECT_TRUE(logged("LayoutLoader: bad.json: ")) << c.name;
        EXPECT_TRUE(logged(c.logged))
            << c.name << ": " << testing::PrintToString(LogCapture::instance().lines());
    }
}

} // namespace
