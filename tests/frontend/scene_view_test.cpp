// What the drawing shows: sprites from their renderer state, terrain, the
// user interface, fades, touch buttons and adverts; and the PNG files.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/presentation.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/png.h"
#include "platform/sdl/touch_controls.h"
#include "platform/ui.h"
#include "support/test_world.h"

using namespace sb;
using namespace sb::sdl;

namespace {

// Plain ints let a test build an expected colour from arithmetic, such as whole.r / 2, inside
// braces without a narrowing error.
struct Rgb { int r, g, b; };

// Reads one pixel as red, green, blue from four bytes, leaving alpha out. Rows are stepped by the
// surface's pitch, which may be larger than width times four. Coordinates are not checked, so
// callers must stay inside the picture.
Rgb pixel(const OffscreenView& v, int x, int y) {
    SDL_Surface* s = v.surface();
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// Compares channel by channel, and the bounds are inclusive: with the default tolerance 0 matches
// 12 but not 13. One channel too far off is enough to fail.
bool near(Rgb a, Rgb b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A camera at the origin (60 pixels a metre) on a black sky, and one sprite.
struct Stage {
    // Declared before the view, so the view is destroyed while the world still exists. The sprite
    // pointer refers to a component made through this world.
    sbtest::TestWorld w;
    SpriteRenderer* sprite;
    OffscreenView view;
    Stage() {
        GameObject* cam = w->createObject("camera");
        cam->add<Camera>()->background = {0, 0, 0, 1};
        GameObject* o = w->createObject("thing");
        // The pose test fetches this Animator from the sprite's object to set its parameters.
        o->add<Animator>();
        sprite = o->add<SpriteRenderer>();
        sprite->sprite = "crate";
        // At 60 pixels a metre this covers 240 by 240 pixels around the middle (640, 360): x from
        // 520 to 760 and y from 240 to 480. The sample points in the tests rely on these bounds.
        sprite->size = {4, 4};
    }
    // Draws the world as it stands without running a frame, so a test can change a field and draw
    // again at once. The default overlay has neither touch buttons nor adverts.
    void draw(const Overlay& overlay = {}) { view.draw(*w, overlay); }
};

// Must stay equal to the camera's background in Stage, because the tests read this colour as
// "nothing was drawn here".
const Rgb kSky{0, 0, 0};

}  // namespace

TEST(SceneView, SpritesFollowTheirRendererState) {
    // The changes are lambdas without captures, which convert to plain function pointers. The case
    // moved to x = 40 ends up 2400 pixels right of the middle, far beyond the screen's edge.
    struct Case { const char* name; void (*change)(Stage&); bool drawn; };
    const Case cases[] = {
        {"shown", [](Stage&) {}, true},
        {"hidden renderer", [](Stage& s) { s.sprite->setShown(false); }, false},
        {"hidden object", [](Stage& s) { s.sprite->gameObject().hide(); }, false},
        {"fully transparent", [](Stage& s) { s.sprite->color.a = 0; }, false},
        {"moved out of view", [](Stage& s) { s.sprite->gameObject().transform().setPosition({40, 0}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case keeps one change from leaking into the next.
        Stage s;
        c.change(s);
        s.draw();
        EXPECT_EQ(!near(pixel(s.view, 640, 360), kSky), c.drawn);
    }
}

// A backdrop has no see-through pixel, so it is drawn without blending; made
// half transparent, the same picture must still let the sky through.
TEST(SceneView, AnOpaquePictureMadeSeeThroughStillBlends) {
    Stage s;
    s.sprite->sprite = "background1";
    s.draw();
    Rgb whole = pixel(s.view, 640, 360);
    // The wide tolerance demands a clearly bright picture; with a nearly black one, half strength
    // and full strength would look alike.
    ASSERT_FALSE(near(whole, kSky, 40));
    s.sprite->color.a = 0.5f;
    s.draw();
    Rgb half = pixel(s.view, 640, 360);
    // Half opacity over black halves each channel, so 200 would become 100.
    EXPECT_TRUE(near(half, {whole.r / 2, whole.g / 2, whole.b / 2}, 8))
        << half.r << "," << half.g << "," << half.b << " over black, whole " << whole.r << "," << whole.g << "," << whole.b;
    // Back at full opacity the first colour must return, which shows that the half-transparent
    // draw left nothing behind.
    s.sprite->color.a = 1;
    s.draw();
    EXPECT_TRUE(near(pixel(s.view, 640, 360), whole, 2));
}

TEST(SceneView, TintMirrorScaleAndRotationShow) {
    Stage plain;
    plain.sprite->sprite = "flag";  // not symmetric
    plain.draw();
    // Both points lie 60 pixels, one metre, from the middle and so well inside the picture.
    // Mirroring must swap their colours.
    Rgb left = pixel(plain.view, 640 - 60, 360), right = pixel(plain.view, 640 + 60, 360);

    Stage mirrored;
    mirrored.sprite->sprite = "flag";
    mirrored.sprite->flipX = true;
    mirrored.draw();
    EXPECT_TRUE(near(pixel(mirrored.view, 640 + 60, 360), left));
    EXPECT_TRUE(near(pixel(mirrored.view, 640 - 60, 360), right));

    Stage tinted;
    // The tint multiplies the picture's colour, so zero red and green remove those channels
    // whatever the picture holds.
    tinted.sprite->color = {0, 0, 1, 1};
    tinted.draw();
    Rgb t = pixel(tinted.view, 640, 360);
    EXPECT_EQ(t.r, 0);
    EXPECT_EQ(t.g, 0);
    EXPECT_GT(t.b, 0);

    // Scaled by half, a point 1.5 m out is sky; turned 90 degrees, the flag's
    // pole moves from the left of the picture to below its middle.
    Stage small;
    // The picture shrinks to 120 pixels across and reaches 60 either side of the middle, so 90
    // pixels out is sky and 30 is still picture.
    small.sprite->gameObject().transform().setLocalScale({0.5f, 0.5f});
    small.draw();
    EXPECT_TRUE(near(pixel(small.view, 640 + 90, 360), kSky));
    EXPECT_FALSE(near(pixel(small.view, 640 + 30, 360), kSky));

    Stage upright, turned;
    for (Stage* s : {&upright, &turned}) s->sprite->sprite = "flag";
    turned.sprite->gameObject().transform().setRotation(90);
    upright.draw();
    turned.draw();
    // Pole: 0.12 of the picture (29 px) left of centre when upright.
    EXPECT_TRUE(near(pixel(upright.view, 640 - 29, 300), {153, 153, 166}, 30));
    // A quarter turn brings the upright picture's point (611, 420) to (700, 389), which is a spot
    // further down the same pole.
    EXPECT_TRUE(near(pixel(turned.view, 700, 360 + 29), {153, 153, 166}, 30));
}

TEST(SceneView, PosesAndFadesShow) {
    Stage walking, flat;
    // Both zombies get the same sprite and speed, so only zstate can account for a difference
    // between them.
    for (Stage* s : {&walking, &flat}) {
        s->sprite->sprite = "zombie";
        s->sprite->gameObject().get<Animator>()->setFloat("aspeed", -1);
    }
    flat.sprite->gameObject().get<Animator>()->setInteger("zstate", 1);
    walking.draw();
    flat.draw();
    // The zombie's head (upper middle) is gone once it is flattened.
    EXPECT_FALSE(near(pixel(walking.view, 640, 360 - 60), kSky));
    EXPECT_TRUE(near(pixel(flat.view, 640, 360 - 60), kSky));

    Stage fade;
    fade.sprite->sprite = "star";
    GameObject* f = fade.w->createObject("fade");
    f->tag = "fadecontroller";
    Animator* a = f->add<Animator>();
    fade.draw();
    Rgb before = pixel(fade.view, 640, 360);
    a->setTrigger("fadeout");
    // Without this draw the fade would only begin at the last one, after the frames had already
    // gone by.
    fade.draw();  // the fade starts now
    for (int i = 0; i < 70; ++i) fade.w->frame();
    fade.draw();
    EXPECT_FALSE(near(before, kSky));
    EXPECT_TRUE(near(pixel(fade.view, 640, 360), kSky, 4)) << "faded to black after a second";
    EXPECT_EQ(a->triggerCount("fadeout"), 1) << "drawing leaves the trigger for the game";
}

TEST(SceneView, TerrainTilesDrawWhereTheMapPutsThem) {
    sbtest::TestWorld w;
    w->createObject("camera")->add<Camera>()->background = {0, 0, 0, 1};
    auto* map = w->createObject("terrain")->add<TileMap>();
    map->columns = 2;
    map->rows = 1;
    // The two tiles cover x from 580 to 640 and from 640 to 700 on the screen, with y from 300 to
    // 360. The samples fall in the first tile, in the second, and 10 pixels below the row.
    map->origin = {-1, 1};   // top-left corner: one row just above the middle of the screen
    map->tiles = {1, 0};
    OffscreenView view;
    view.draw(*w, {});
    EXPECT_FALSE(near(pixel(view, 640 - 30, 360 - 10), kSky));  // tile 1
    EXPECT_TRUE(near(pixel(view, 640 + 30, 360 - 10), kSky));   // empty
    EXPECT_TRUE(near(pixel(view, 640 - 30, 360 + 10), kSky));   // below the map
}

TEST(SceneView, InterfaceTouchButtonsAndAdvertsDrawOnTop) {
    Stage s;
    // The crate would otherwise lie behind the button, and the last check expects bare sky at
    // (600, 300).
    s.sprite->setShown(false);
    GameObject* canvas = s.w->createObject("canvas");
    canvas->add<Canvas>();
    GameObject* bar = s.w->createObject("bar", canvas);
    bar->transform().setLocalPosition({640, 100});
    auto* img = bar->add<Image>();
    img->size = {400, 40};
    img->color = {1, 0, 0, 1};
    // The bar runs from x = 440 to 840, so a quarter filled from the left ends at 540. The samples
    // at 490 and 690 fall on either side of that end.
    img->fillAmount = 0.25f;
    GameObject* b = s.w->createObject("button", canvas);
    b->transform().setLocalPosition({640, 300});
    auto* button = b->add<Button>();
    button->size = {200, 80};
    button->color = {0, 1, 0, 1};

    InputMapper touch;
    touch.setTouchLayout(TouchLayout{{120, 610}, {320, 610}, {1160, 610}, 80, 60});
    LocalAdService ads;
    ads.showRectBannerBottomRight();
    s.draw(Overlay{&touch, &ads});

    EXPECT_TRUE(near(pixel(s.view, 640 - 150, 100), {255, 0, 0}));  // filled quarter
    EXPECT_TRUE(near(pixel(s.view, 640 + 50, 100), kSky));          // unfilled rest
    Rgb pressable = pixel(s.view, 600, 300);
    EXPECT_GT(pressable.g, 200);
    EXPECT_FALSE(near(pixel(s.view, 120, 610 - 70), kSky));  // left touch button's ring
    EXPECT_FALSE(near(pixel(s.view, 1100, 600), kSky));      // the advert covers the jump button
    // Kept for comparison with the same spot once the banners are hidden.
    Rgb advert = pixel(s.view, 1050, 680);

    button->pressable = false;
    ads.hideAllBanners();
    s.draw(Overlay{&touch, &ads});
    Rgb greyed = pixel(s.view, 600, 300);
    EXPECT_LT(greyed.g, pressable.g - 60) << "a button that cannot be pressed is greyed out";
    EXPECT_FALSE(near(pixel(s.view, 1050, 680), advert));

    // Hiding the canvas must take its children with it. This draw passes no overlay, so only the
    // world itself is left to show.
    canvas->hide();
    s.draw();
    EXPECT_TRUE(near(pixel(s.view, 600, 300), kSky));
}

TEST(Screenshots, PngFilesHoldTheImage) {
    const int w = 3, h = 2;
    // The last two pixels have alpha 128 and 0; their colours must come back unchanged, not
    // multiplied by alpha or cleared.
    const uint8_t rgba[w * h * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                     9, 8, 7, 255, 1, 2, 3, 128, 200, 100, 50, 0};
    std::vector<uint8_t> file = encodePng(w, h, rgba, w * 4);
    // The least a PNG needs around its pixels: 8 bytes of signature, 25 for the IHDR chunk and 12
    // for the empty IEND.
    ASSERT_GT(file.size(), 8u + 25 + 12);
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 4), "PNG");
    // Chunks in order with valid checksums; the pixels come back out of IDAT.
    std::size_t at = 8;
    std::vector<std::string> kinds;
    std::vector<uint8_t> packed;
    // Each chunk is a 4-byte length, a 4-byte kind, the data and a 4-byte checksum, hence 12 bytes
    // besides the data. IHDR starts at 8 with 13 data bytes, so the next chunk starts at 33.
    while (at + 12 <= file.size()) {
        uint32_t len = (file[at] << 24) | (file[at + 1] << 16) | (file[at + 2] << 8) | file[at + 3];
        std::string kind(file.begin() + at + 4, file.begin() + at + 8);
        uint32_t crc = (file[at + 8 + len] << 24) | (file[at + 9 + len] << 16) | (file[at + 10 + len] << 8) | file[at + 11 + len];
        // The checksum covers the kind and the data but not the length, so it starts at offset 4
        // and spans len + 4 bytes.
        EXPECT_EQ(crc, crc32(0, file.data() + at + 4, len + 4)) << kind;
        if (kind == "IDAT") packed.insert(packed.end(), file.begin() + at + 8, file.begin() + at + 8 + len);
        kinds.push_back(kind);
        at += 12 + len;
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Each row is one filter byte followed by its pixels: 2 rows of 1 + 12 bytes make 26.
    std::vector<uint8_t> raw(h * (1 + w * 4));
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &size, packed.data(), packed.size()), Z_OK);
    for (int y = 0; y < h; ++y) {
        // Filter 0 stores a row's bytes as they are, which is what allows the direct comparison on
        // the next line.
        EXPECT_EQ(raw[y * (1 + w * 4)], 0);
        EXPECT_EQ(0, std::memcmp(&raw[y * (1 + w * 4) + 1], rgba + y * w * 4, w * 4));
    }
}

TEST(Screenshots, EveryNthFrameGoesToItsOwnFile) {
    Screenshots shots("/tmp/sbshots-test/sub", 30);
    EXPECT_FALSE(shots.due(29));
    EXPECT_TRUE(shots.due(30));
    EXPECT_TRUE(shots.due(60));
    EXPECT_EQ(shots.pathFor(60), "/tmp/sbshots-test/sub/frame_000060.png");
    // With the parent folder gone as well, prepare() has to create both levels.
    std::filesystem::remove_all("/tmp/sbshots-test");
    std::string error;
    ASSERT_TRUE(shots.prepare(&error)) << error;

    Stage s;
    s.draw();
    ASSERT_TRUE(s.view.save(shots.pathFor(30), &error)) << error;
    std::ifstream in(shots.pathFor(30), std::ios::binary);
    // Zeroed, so a file that is missing or too short fails the comparison instead of reading
    // leftover bytes.
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::filesystem::remove_all("/tmp/sbshots-test");

    // Folders cannot be made under /proc, not even by root, so preparing this one has to fail.
    Screenshots blocked("/proc/no/such/place", 1);
    EXPECT_FALSE(blocked.prepare(&error));
    EXPECT_NE(error.find("/proc/no/such/place"), std::string::npos);
}
