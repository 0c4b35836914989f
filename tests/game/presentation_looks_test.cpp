// Every animator value the game writes shows a look of its own, and the
// pictures behind the poses really differ. Looks are asked for as the front
// end asks: through what the game registered with the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/install_paths.h"
#include "platform/looks.h"
#include "platform/presentation.h"
#include "presentation/art.h"
#include "presentation/looks.h"
#include "presentation/poses.h"
#include "support/test_world.h"

using namespace sb;
using looks::familyOf;
using looks::kBallCount;

namespace {

std::string describe(const Look& l) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s|%.2f,%.2f,%.2f,%.2f|%.2f,%.2f|%.0f|%.0f|%d|%d%d%d", l.pose.c_str(), l.tint.r,
                  l.tint.g, l.tint.b, l.tint.a, l.scale.x, l.scale.y, l.spin, l.spinRate, l.facing, l.walking,
                  l.blink, l.pulse);
    return buf;
}

struct Probe {
    sbtest::TestWorld w;
    Animator* a;
    Probe() { a = w->createObject("thing")->add<Animator>(); }
};

}  // namespace

TEST(Poses, EachValueOfAParameterLooksDifferentFromTheOthersAndFromNone) {
    struct Param { const char* sprite; const char* name; bool isFloat; std::vector<float> values; };
    const std::vector<Param> params = {
        {"ball1", "pstate", false, {0, 1, 2, 3, 4, 5, 6}},
        {"zombie", "zstate", false, {1, 2}},
        {"zombie", "aspeed", true, {-1, 0, 1}},
        {"flag", "fstate", false, {1}},
        {"bomb", "bstate", false, {1}},
        {"switch", "press", false, {0, 1}},
        {"pad", "pressunpress", false, {0, 1}},
        {"padred", "redup", false, {0, 1}},
        {"padblue", "blueup", false, {0, 1}},
        {"lightred", "redoff", false, {0, 1}},
        {"lightgreen", "greenoff", false, {0, 1}},
        {"gear", "state", false, {1, 2}},
        {"zombie", "state", false, {1}},
        {"post", "cr", false, {1}},
        {"zombie", "nstate", false, {1}},
        {"zombie", "opo", false, {1}},
        {"leg", "zlag", false, {1}},
        {"boss", "bl1", false, {1}},
        {"boss", "boss1", false, {1}},
        {"hand", "hand", false, {1}},
        {"lives", "life", false, {0}},
    };
    for (const Param& p : params) {
        SCOPED_TRACE(std::string(p.sprite) + " " + p.name);
        std::set<std::string> seen;
        Probe none;
        std::string plain = describe(lookFor(p.sprite, none.a));
        for (float v : p.values) {
            Probe probe;
            if (p.isFloat) probe.a->setFloat(p.name, v);
            else probe.a->setInteger(p.name, static_cast<int>(v));
            std::string look = describe(lookFor(p.sprite, probe.a));
            EXPECT_TRUE(seen.insert(look).second) << "value " << v << " looks like another value";
            // "pstate" 1 is the ball's normal look; every other value stands out.
            if (!(std::string(p.name) == "pstate" && v == 1)) {
                EXPECT_NE(look, plain) << "value " << v << " looks unset";
            }
        }
    }
}

TEST(Poses, ADefeatedWalkerStopsWalkingAndASwitchedOffAnimatorFreezes) {
    Probe p;
    p.a->setFloat("aspeed", -1);
    EXPECT_TRUE(lookFor("zombie", p.a).walking);
    EXPECT_EQ(lookFor("zombie", p.a).facing, 1);
    p.a->setInteger("zstate", 1);
    EXPECT_FALSE(lookFor("zombie", p.a).walking);
    EXPECT_EQ(lookFor("zombie", p.a).pose, "flat");

    Probe gear;
    gear.a->setInteger("state", 2);
    EXPECT_NE(lookFor("gear", gear.a).spinRate, 0);
    gear.a->setEnabled(false);
    EXPECT_EQ(lookFor("gear", gear.a).spinRate, 0);
    EXPECT_NE(lookFor("saw", nullptr).spinRate, 0) << "a saw turns without an animator";
}

TEST(Poses, PicturesOfDifferentPosesDiffer) {
    struct Family { const char* sprite; std::vector<std::string> poses; };
    const std::vector<Family> families = {
        {"ball1", {"", "bounce", "hurt", "recover", "float", "fall", "dead"}},
        {"zombie", {"stand", "walk", "flat", "defeated"}},
        {"boss", {"stand", "walk", "defeated"}},
        {"flag", {"", "raised"}},
        {"bomb", {"", "blast"}},
        {"switch", {"up", "down"}},
        {"pad", {"up", "down", "fired"}},
        {"lightred", {"on", "off"}},
        {"post", {"", "broken"}},
        {"hand", {"", "broken"}},
        {"leg", {"", "broken"}},
    };
    for (const Family& f : families) {
        std::set<std::vector<uint8_t>> pictures;
        for (const std::string& pose : f.poses) {
            Picture pic = spritePicture(f.sprite, pose, 0);
            EXPECT_GT(pic.width, 0);
            EXPECT_TRUE(pictures.insert(pic.rgba).second) << f.sprite << " pose \"" << pose << "\" repeats another";
        }
    }
    // The walk has two frames; each ball has its own picture.
    EXPECT_NE(spritePicture("zombie", "walk", 0).rgba, spritePicture("zombie", "walk", 1).rgba);
    std::set<std::vector<uint8_t>> balls;
    for (int i = 1; i <= kBallCount; ++i) balls.insert(spritePicture("ball" + std::to_string(i), "", 0).rgba);
    EXPECT_EQ(balls.size(), static_cast<std::size_t>(kBallCount));
}

TEST(Poses, FamiliesComeFromTheSpriteName) {
    struct Case { const char* sprite; const char* family; };
    const Case cases[] = {{"ball3", "ball"}, {"zom2", "zombie"}, {"zombie_big", "zombie"}, {"bossno1", "boss"},
                          {"Star", "star"}, {"explosion", "blast"}, {"roller", "log"}, {"saw", "saw"}, {"pit", "pit"}, {"mystery", ""}};
    for (const Case& c : cases) EXPECT_EQ(familyOf(c.sprite), c.family) << c.sprite;
    // An unknown name still gets a visible picture.
    Picture p = spritePicture("mystery", "", 0);
    bool opaque = false;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) opaque = opaque || p.rgba[i] > 200;
    EXPECT_TRUE(opaque);
}

// A player who cannot tell red, blue and orange apart still tells the keys
// and gates by their outlines: the pictures' shapes (where they are opaque)
// differ, not only their colours.
TEST(Poses, KeysAndGatesOfEachColourDifferInShapeToo) {
    for (const char* family : {"key", "gate"}) {
        std::vector<std::vector<bool>> masks;
        for (const char* colour : {"red", "blue", "orange"}) {
            Picture p = spritePicture(std::string(family) + colour, "", 0);
            std::vector<bool> mask;
            for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
                // Opaque and dark or light apart from hue: the shape as a grey picture shows it.
                const float grey = 0.3f * p.rgba[i - 3] + 0.59f * p.rgba[i - 2] + 0.11f * p.rgba[i - 1];
                mask.push_back(p.rgba[i] > 128 && grey > 40);
            }
            masks.push_back(mask);
        }
        for (std::size_t a = 0; a < masks.size(); ++a)
            for (std::size_t b = a + 1; b < masks.size(); ++b) {
                std::size_t differ = 0;
                for (std::size_t i = 0; i < masks[a].size(); ++i) differ += masks[a][i] != masks[b][i];
                EXPECT_GT(differ, masks[a].size() / 80) << family << " " << a << " and " << b << " share a shape";
            }
    }
}

// The front end paints each variant once and shows it for every pose and
// frame that maps to it, so the mapping must give the very picture the pose
// and frame would paint. Checked for a sprite of each family the game's
// files name (and the zombies painted apart: gliders, colour zombies), in
// every pose the rules give.
TEST(Poses, EveryPoseAndFrameShowsThePictureOfItsVariant) {
    std::map<std::string, std::string> names;  // family -> a sprite name of it
    const std::regex sprite("\"sprite\"\\s*:\\s*\"([^\"]+)\"");
    for (const auto& e : std::filesystem::recursive_directory_iterator(defaultAssetDir())) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), sprite), end; m != end; ++m)
            names.emplace(familyOf((*m)[1]), (*m)[1]);
    }
    ASSERT_GT(names.size(), 30u);
    names["glider"] = "zombie_glider";
    names["colour zombie"] = "zombie_blueredyellow";
    for (const auto& [family, name] : names) {
        SCOPED_TRACE(name);
        const std::vector<SpriteVariant> variants = spriteVariants(name);
        std::map<std::pair<std::string, int>, std::vector<uint8_t>> painted;
        for (const SpriteVariant& v : variants) painted[{v.pose, v.frame}] = spritePicture(name, v.pose, v.frame).rgba;
        EXPECT_EQ(painted.size(), variants.size()) << "a variant listed twice";
        for (const std::string& pose : looks::posesGiven())
            for (int frame : {0, 1}) {
                const SpriteVariant v = spriteVariant(name, pose, frame);
                auto it = painted.find({v.pose, v.frame});
                ASSERT_NE(it, painted.end()) << "pose \"" << pose << "\" frame " << frame << " maps to an unlisted variant";
                EXPECT_TRUE(spritePicture(name, pose, frame).rgba == it->second)
                    << "pose \"" << pose << "\" frame " << frame << " is not the picture of \"" << v.pose << "\" " << v.frame;
            }
    }
}
