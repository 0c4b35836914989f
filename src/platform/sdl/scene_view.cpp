/*
 * Paints a frame through an SDL renderer, layer by layer from back to front. draw takes the time
 * from the world, then runs the scene with its particles, the canvases below the fade, the fade,
 * the canvases above it and last the focus ring, touch buttons and adverts. Most pictures come
 * from the texture cache and go out through quad, which sets tint and blending anew each time. Two
 * clocks are in use: game time moves walking legs, spin and particles, while unscaled time moves
 * blinking, pulsing and fades. Emitters and fades are remembered from frame to frame and dropped
 * once their component is gone.
 */
#include "platform/sdl/scene_view.h"

#include <algorithm>
#include <cmath>

#include "platform/looks.h"
#include "platform/presentation.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/input_mapper.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace sb::sdl {

namespace {

// Adding 0.5 rounds to nearest instead of down: 0.5 gives 128. Tints above 1 end up as 255 here.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Does not clamp, so a tint above 1 can still lift a darker colour.
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Rotates a screen vector (y down) by `degrees` as seen on screen, counter-clockwise.
Vec2 turnOnScreen(Vec2 v, float degrees) {
    // The signs differ from the usual rotation because y points down: {0, 10}, pointing down,
    // turned by 90 becomes {10, 0}, pointing right.
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// The weights add up to 1, so white gives 1 and pure green 0.59.
float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Wall-clock-free animation frame: walking legs and sparks alternate.
int frameAt(double t, double period) { return static_cast<int>(std::floor(t / period)) & 1; }

}  // namespace

SceneView::SceneView(SDL_Renderer* renderer) : r_(renderer), text_(renderer) {}

// Must run while the renderer still exists, since destroying an SDL renderer frees its textures
// too. sprites_ and tiles_ hold the same pointers as textures_, so they must not be freed as well.
SceneView::~SceneView() {
    for (auto& [k, t] : textures_) SDL_DestroyTexture(t);
}

// Paints on the first request for a key and hands out the stored texture afterwards. The key must
// therefore name everything the picture depends on, or two pictures would share one texture. A
// failed creation is stored as null, which quad skips.
SDL_Texture* SceneView::texture(const std::string& key, const std::function<Picture()>& paint) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    Picture p = paint();
    // On little-endian machines ABGR8888 means the bytes lie in memory as R, G, B, A, the order of
    // Picture's `rgba`.
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (t) {
        SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        bool opaque = true;
        // Starts at byte 3 and steps by 4 to read alpha alone, stopping at the first pixel that is
        // not solid.
        for (std::size_t i = 3; i < p.rgba.size() && opaque; i += 4) opaque = p.rgba[i] == 255;
        if (opaque) opaque_.insert(t);
    }
    textures_[key] = t;
    return t;
}

SDL_Texture* SceneView::sprite(const std::string& name, const std::string& pose, int frame) {
    // Asked for every sprite drawn in every frame: the key's text is reused.
    key_.assign(name).append("|").append(pose).append("|").append(frame ? "1" : "0");
    // This map goes straight from what was asked for to a texture, which saves working out the
    // variant and building the longer key again.
    if (auto it = sprites_.find(key_); it != sprites_.end()) return it->second;
    SDL_Texture* t = variant(name, spriteVariant(name, pose, frame));
    // The map keeps its own copy of the key, since key_ is overwritten by the next call.
    sprites_.emplace(key_, t);
    return t;
}

// The "s|" prefix keeps sprites apart from the "u|" shapes and "t|" tiles in the same cache.
SDL_Texture* SceneView::variant(const std::string& name, const SpriteVariant& v) {
    return texture("s|" + name + "|" + v.pose + "|" + std::to_string(v.frame),
                   [&] { return spritePicture(name, v.pose, v.frame); });
}

// `centre` and `size` are in logical pixels and `angle` is counter-clockwise. `src` picks a part
// of the texture, null the whole of it.
void SceneView::quad(SDL_Texture* t, Vec2 centre, Vec2 size, float angle, Color c, bool flipX, bool flipY,
                     const SDL_Rect* src) {
    if (!t || size.x <= 0 || size.y <= 0 || c.a <= 0) return;
    // Colour and alpha stay on a texture after the call, and textures are shared, so both are set
    // before each copy.
    SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(t, byte(c.a));
    // A picture with no see-through pixel, drawn whole, covers what is under it:
    // no blending, which a phone's graphics (or a software renderer) fill faster.
    if (opaque_.count(t)) SDL_SetTextureBlendMode(t, byte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect dst{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on screen.
    SDL_RenderCopyExF(r_, t, src, &dst, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// With the viewport set, x = 0 is the canvas's left edge instead of the screen's. With no margin
// on the left the two agree and the full viewport does.
void SceneView::onCanvas(bool on) {
    const SDL_Rect canvas{static_cast<int>(layout_.canvasLeft), 0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};
    SDL_RenderSetViewport(r_, on && layout_.canvasLeft > 0 ? &canvas : nullptr);
}

void SceneView::draw(World& world, const Overlay& overlay) {
    now_ = world.unscaledTime();
    gameNow_ = world.gameTime();
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    // Returns before paintAhead, so a scene's sprites wait to be painted until the screen is on
    // its side.
    if (layout_.portrait) {
        int w = 0, h = 0;
        SDL_RenderGetLogicalSize(r_, &w, &h);
        drawTurnYourPhone({static_cast<float>(w), static_cast<float>(h)});
        return;
    }
    paintAhead(world);
    drawWorld(world);
    onCanvas(true);
    drawUi(world, false);
    // The fade spans the full layout width, so it is drawn outside the canvas viewport.
    onCanvas(false);
    drawFades(world);
    onCanvas(true);
    drawUi(world, true);
    if (overlay.focused) drawFocus(*overlay.focused);
    // Touch buttons are placed in coordinates of the whole screen, which may lie beside the
    // canvas.
    onCanvas(false);
    if (overlay.input && overlay.input->touchButtonsShown()) drawTouchButtons(*overlay.input);
    onCanvas(true);
    if (overlay.ads) drawAdverts(r_, text_, texture("u|close", [] { return paintUiShape("close"); }), *overlay.ads);
    onCanvas(false);
}

// A phone held upright turning on its side, over and over, and the words.
void SceneView::drawTurnYourPhone(Vec2 screen) {
    SDL_SetRenderDrawColor(r_, 18, 20, 34, 255);
    SDL_RenderClear(r_);
    // A round takes 2.4 seconds: upright for 0.6, turning for 0.8, then on its side for 1. At 1.0
    // seconds u is 0.5 and the eased angle is -45.
    const float cycle = static_cast<float>(std::fmod(now_, 2.4));
    const float u = std::clamp((cycle - 0.6f) / 0.8f, 0.f, 1.f);
    const float angle = -90 * u * u * (3 - 2 * u);  // eased; clockwise on screen
    const Vec2 at{screen.x / 2, screen.y * 0.4f};
    const float tall = std::min(screen.x * 0.5f, screen.y * 0.3f);
    SDL_Texture* body = texture("u|roundrect", [] { return paintUiShape("roundrect"); });
    quad(body, at, {tall * 0.52f, tall}, angle, {0.85f, 0.87f, 0.95f, 1});
    quad(body, at, {tall * 0.44f, tall * 0.82f}, angle, {0.25f, 0.55f, 0.85f, 1});
    const float size = std::max(24.f, screen.x * 0.075f);
    text_.draw("Turn your phone", {screen.x / 2, screen.y * 0.68f}, size, {1, 1, 1, 1});
    text_.draw("Hold it on its side to play", {screen.x / 2, screen.y * 0.68f + size * 1.4f}, size * 0.6f, {0.75f, 0.78f, 0.9f, 1});
}

// A scene's sprites are painted when it is first drawn, each in every pose
// and frame it may show, rather than one by one as they come into view or
// change pose, where each would hold up a frame of play.
void SceneView::paintAhead(World& world) {
    // A changed count of scene loads stands for a new scene. Sprites that first appear later in
    // the same scene are painted by sprite() when needed.
    if (world.sceneLoads().size() == paintedFor_) return;
    paintedFor_ = world.sceneLoads().size();
    // A set, so a sprite used by many objects is gone through once.
    std::set<std::string> names;
    for (auto& o : world.objects())
        for (auto& c : o->components())
            if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && !s->sprite.empty()) names.insert(s->sprite);
    for (const std::string& name : names)
        for (const SpriteVariant& v : spriteVariants(name)) variant(name, v);
}

void SceneView::drawWorld(World& world) {
    const Camera* cam = nullptr;
    // The first active camera in world order wins. Without one the canvas is filled with a dark
    // colour and nothing else of the world is drawn.
    for (auto& o : world.objects()) {
        if (auto* c = o->get<Camera>(); c && c->isActiveAndEnabled()) { cam = c; break; }
    }
    // The canvas only: a window's bars around it stay black.
    const float width = layout_.width;
    const SDL_FRect canvas{0, 0, width, kCanvasHeight};
    // Blending is off so the fill replaces what was there, then on again because drawFades needs
    // its alpha to count.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    if (cam) SDL_SetRenderDrawColor(r_, byte(cam->background.r), byte(cam->background.g), byte(cam->background.b), 255);
    else SDL_SetRenderDrawColor(r_, 12, 12, 18, 255);
    SDL_RenderFillRectF(r_, &canvas);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    if (!cam) return;

    const Vec2 eye = cam->transform().position();
    // Pixels per metre: `halfHeight` is half of what the canvas shows from top to bottom, so
    // halving it doubles the scale. The lower limit keeps a zero from dividing.
    const float ppu = kCanvasHeight / (2 * std::max(0.01f, cam->halfHeight));
    // World y points up and screen y down, hence the minus.
    auto toScreen = [&](Vec2 p) { return Vec2{(p.x - eye.x) * ppu + width / 2, kCanvasHeight / 2 - (p.y - eye.y) * ppu}; };
    auto visible = [&](Vec2 s, float radius) {
        return s.x + radius >= 0 && s.x - radius <= width && s.y + radius >= 0 && s.y - radius <= kCanvasHeight;
    };

    // Exactly one of `sprite` and `tiles` is set. The pointers are borrowed from the world and
    // last for this draw only.
    struct Item { int order; float depth; std::size_t index; const SpriteRenderer* sprite; const TileMap* tiles; };
    std::vector<Item> items;
    std::size_t index = 0;
    for (auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && s->shown() && !s->sprite.empty())
                items.push_back({s->order, o->transform().depth, index++, s, nullptr});
            else if (auto* t = dynamic_cast<TileMap*>(c.get()); t && t->isActiveAndEnabled())
                items.push_back({0, o->transform().depth, index++, nullptr, t});
        }
    }
    // std::sort does not keep equal items in place, so `index` settles ties by world order;
    // otherwise overlapping sprites could swap places between frames.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.index < b.index;
    });

    for (const Item& it : items) {
        if (it.tiles) {
            const TileMap& tm = *it.tiles;
            // The map's origin is its top left corner and rows count downwards. With tiles of 1,
            // an origin at y = 10 and a view top at 7.5, the first row is floor(2.5) = 2. A map
            // out of view gives a first index above the last, so the loops do not run.
            const float ts = tm.tileSize;
            // Only the tiles in view.
            int c0 = std::max(0, static_cast<int>(std::floor((eye.x - width / 2 / ppu - tm.origin.x) / ts)));
            int c1 = std::min(tm.columns - 1, static_cast<int>(std::ceil((eye.x + width / 2 / ppu - tm.origin.x) / ts)));
            int r0 = std::max(0, static_cast<int>(std::floor((tm.origin.y - (eye.y + kCanvasHeight / 2 / ppu)) / ts)));
            int r1 = std::min(tm.rows - 1, static_cast<int>(std::ceil((tm.origin.y - (eye.y - kCanvasHeight / 2 / ppu)) / ts)));
            const float px = ts * ppu;
            for (int row = r0; row <= r1; ++row)
                for (int col = c0; col <= c1; ++col) {
                    int n = tm.tileAt(col, row);
                    if (!n) continue;
                    // A tile with nothing above it gets the picture for an open top edge.
                    bool top = tm.tileAt(col, row - 1) == 0;
                    // Looked up by number and edge, so the text key is built only while the entry
                    // is still null.
                    SDL_Texture*& t = tiles_[std::pair(n, top)];
                    if (!t) t = texture("t|" + std::to_string(n) + (top ? "|top" : "|in"), [&] { return tilePicture(n, top); });
                    // Half a tile is added to reach the middle: column 2, row 0 with tiles of 1
                    // lies at 2.5, -0.5 from the origin.
                    Vec2 centre = toScreen(tm.origin + Vec2{(col + 0.5f) * ts, -(row + 0.5f) * ts});
                    // A hair larger so neighbouring tiles leave no seams.
                    quad(t, centre, {px + 1, px + 1}, 0, {1, 1, 1, 1});
                }
            continue;
        }
        const SpriteRenderer& s = *it.sprite;
        const Transform& tr = s.gameObject().transform();
        Look look = lookFor(s.sprite, s.gameObject().get<Animator>());
        Vec2 scale = tr.lossyScale();
        // Takes absolute scales because a negative size would not be drawn; mirroring is passed to
        // quad as flips.
        Vec2 size{s.size.x * std::fabs(scale.x) * look.scale.x * ppu, s.size.y * std::fabs(scale.y) * look.scale.y * ppu};
        if (look.pulse) {
            // Swells by up to 12 percent, a little over twice a second.
            float k = 1 + 0.12f * std::sin(static_cast<float>(now_) * 14.f);
            size = size * k;
        }
        Vec2 centre = toScreen(tr.position());
        // Half of width plus height is never less than half the diagonal, so the test holds at any
        // rotation: 6 by 8 gives 7, and its corners are 5 away.
        if (!visible(centre, 0.5f * (size.x + size.y))) continue;
        // Spin follows from total game time, so no angle is stored per sprite: -360 degrees a
        // second is a quarter turn clockwise after 0.25 seconds.
        float angle = tr.rotation() + look.spin + look.spinRate * static_cast<float>(gameNow_);
        // Squashed and stretched pictures keep their foot where it was.
        float footShift = (s.size.y * std::fabs(scale.y) * ppu - size.y) / 2;
        if (!look.pulse) centre += turnOnScreen({0, footShift}, angle);
        // A facing from the pose overrides the renderer's own flag. A negative scale mirrors once
        // more, so two mirrors cancel out.
        bool flip = look.facing ? look.facing < 0 : s.flipX;
        if (scale.x < 0) flip = !flip;
        Color c = times(s.color, look.tint);
        if (look.blink && frameAt(now_, 0.08) == 1) c.a *= 0.35f;
        int frame = look.walking ? frameAt(gameNow_, 0.18) : frameAt(now_, 0.25);
        quad(sprite(s.sprite, look.pose, frame), centre, size, angle, c, flip, scale.y < 0);
    }
    // Drawn after the sorted items, so particles lie over all sprites and tiles whatever their
    // order.
    drawParticles(world, eye, ppu);
}

void SceneView::drawParticles(World& world, Vec2 eye, float ppu) {
    // The map is keyed by address, so entries of gone components must go before the lookup; a new
    // component at the same address would otherwise inherit old particles.
    for (auto it = emitters_.begin(); it != emitters_.end();)
        it = it->second.owner ? std::next(it) : emitters_.erase(it);
    SDL_Texture* disc = texture("u|disc", [] { return paintUiShape("disc"); });
    for (auto& o : world.objects()) {
        auto* ps = o->get<ParticleSystem>();
        if (!ps) continue;
        // Creates an empty entry for an emitter not seen before; its missing owner makes the next
        // line fill it in.
        Emitter& e = emitters_[ps];
        // A newly seen emitter starts with a second of particles already out.
        if (!e.owner) e = Emitter{Ref<Component>(ps), {}, gameNow_ - 1.0, static_cast<uint32_t>(o->serial() * 2654435761u + 1)};
        // Bursts have a rate of 0 and send out all their particles at once.
        const bool burst = ps->effect == "burst" || ps->effect == "blast";
        const double rate = burst ? 0 : ps->effect == "smoke" ? 12 : 30;
        const Vec2 at = o->transform().position();
        // Repeatable for a given object, as the seed starts from its serial. Dropping the low 8 of
        // 32 bits leaves 24, so dividing by 16777216 gives a value from 0 to just under 1.
        auto random = [&e] { e.seed = e.seed * 1664525u + 1013904223u; return (e.seed >> 8) / 16777216.f; };
        if (ps->emitting && ps->isActiveAndEnabled()) {
            // Goes off again once the last particle has died, for as long as the emitter is on.
            if (burst && e.particles.empty()) {
                for (int i = 0; i < 40; ++i) {
                    float a = random() * 6.2832f, sp = 2 + random() * 4;
                    e.particles.push_back({gameNow_, at, {std::cos(a) * sp, std::sin(a) * sp}, 0.6f + random() * 0.4f, 0.12f});
                }
            }
            // Emission follows game time, however often the scene is drawn.
            int due = rate > 0 ? static_cast<int>((gameNow_ - e.lastEmit) * rate) : 0;
            for (int i = 0; i < due && e.particles.size() < 240; ++i) {
                // Births are spread over the time since the last emission, not bunched at this
                // frame, so the stream looks even at a low frame rate.
                double born = e.lastEmit + (i + 1) / rate;
                // Between 1.2 and 1.95 radians, a narrow cone around straight up.
                float a = 1.2f + random() * 0.75f;
                float sp = ps->effect == "smoke" ? 0.6f + random() * 0.5f : 1.2f + random() * 1.5f;
                e.particles.push_back({born, at + Vec2{(random() - 0.5f) * 0.4f, 0}, {std::cos(a) * sp, std::sin(a) * sp},
                                       0.6f + random() * 0.5f, ps->effect == "smoke" ? 0.25f : 0.08f + random() * 0.06f});
            }
            // Moves on by whole particles only, so the remainder carries over: at 30 a second,
            // 0.05 seconds are worth 1.5, one is sent and half a particle's time waits. Those cut
            // off by the limit of 240 are not made up later.
            if (due > 0) e.lastEmit += due / rate;
        } else {
            // Keeps the clock current while switched off; otherwise the whole pause would be
            // emitted at once on return. Particles already out live on.
            e.lastEmit = gameNow_;
        }
        // Done before drawing, so age stays within life and the fade below cannot go negative.
        e.particles.erase(std::remove_if(e.particles.begin(), e.particles.end(),
                                         [&](const Particle& p) { return gameNow_ - p.born > p.life; }),
                          e.particles.end());
        // Positive pulls upwards, so smoke speeds up as it rises while sparks fall back.
        const float gravity = ps->effect == "smoke" ? 0.5f : -3.f;
        for (const Particle& p : e.particles) {
            float age = static_cast<float>(gameNow_ - p.born);
            if (age < 0) continue;
            // Worked out from birth each time instead of stepped, so the path does not depend on
            // the frame rate.
            Vec2 w = p.origin + p.velocity * age + Vec2{0, 0.5f * gravity * age * age};
            Vec2 s{(w.x - eye.x) * ppu + layout_.width / 2, kCanvasHeight / 2 - (w.y - eye.y) * ppu};
            float fade = 1 - age / p.life;
            // Smoke widens as it ages, to double its size after half a second.
            float size = p.size * ppu * (ps->effect == "smoke" ? 1 + age * 2 : 1);
            Color c = ps->color;
            c.a *= fade;
            quad(disc, s, {size, size}, 0, c);
        }
    }
}

// Called twice a frame, once for the canvases under the fade and once for those above it.
void SceneView::drawUi(World& world, bool overFade) {
    std::vector<Canvas*> canvases;
    for (auto& o : world.objects())
        if (auto* c = o->get<Canvas>(); c && c->isActiveAndEnabled() && c->overFade == overFade) canvases.push_back(c);
    // Stable, so canvases of equal order keep their world order.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->order < b->order; });
    for (Canvas* c : canvases) {
        GameObject& root = c->gameObject();
        // A canvas nested in another is drawn with its own order, not twice.
        bool nested = false;
        for (GameObject* p = root.parent(); p; p = p->parent())
            if (p->get<Canvas>()) nested = true;
        // The walk from the outer canvas reaches this one as a child.
        if (nested) continue;
        // Starts at the top left corner with a scale of 1, so the local positions of a root's
        // children are canvas pixels with y down.
        drawUiNode(root, {0, 0}, {1, 1}, 0, nullptr, true);
    }
}

// Draws a node's image, button and text in that order and then its children, so children lie on
// top. Place, scale and angle are handed down already combined.
void SceneView::drawUiNode(GameObject& node, Vec2 parentPos, Vec2 parentScale, float parentAngle, const SDL_Rect* clip,
                           bool screen) {
    // Leaves out the whole subtree, so the children need not know that a parent is off.
    if (!node.activeSelf() || node.destroyed()) return;
    // The outermost canvas is the screen itself: its own place does not count.
    const Transform& tr = node.transform();
    // The parent's scale is applied before its turn: a local x of 10 under a parent at 100 with
    // scale 2 and no turn lands at 120.
    Vec2 local = screen ? Vec2{} : Vec2{tr.localPosition().x * parentScale.x, tr.localPosition().y * parentScale.y};
    Vec2 pos = parentPos + turnOnScreen(local, parentAngle);
    Vec2 scale = screen ? parentScale : Vec2{parentScale.x * tr.localScale().x, parentScale.y * tr.localScale().y};
    float angle = screen ? parentAngle : parentAngle + tr.localRotation();
    SDL_RenderSetClipRect(r_, clip);

    auto shown = [](const Component* c) { return c && c->isActiveAndEnabled(); };
    if (auto* img = node.get<Image>(); shown(img)) {
        Vec2 size{img->size.x * scale.x, img->size.y * scale.y};
        // Fills from the left: at 0.25 a 200 wide image is drawn 50 wide with its centre moved 75
        // left, so its left edge stays at -100. The source is cut by the same share, so the
        // picture is not squeezed.
        float fill = std::clamp(img->fillAmount, 0.f, 1.f);
        SDL_Texture* t = img->sprite.empty() ? texture("u|white", [] { return Picture{1, 1, {255, 255, 255, 255}}; })
                                             : sprite(img->sprite, "", frameAt(now_, 0.25));
        int tw = 1, th = 1;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * fill))), th};
        Vec2 part{size.x * fill, size.y};
        Vec2 centre = pos + turnOnScreen({-(size.x - part.x) / 2, 0}, angle);
        if (fill > 0) quad(t, centre, part, angle, img->color, scale.x < 0, scale.y < 0, &src);
    }
    if (auto* b = node.get<Button>(); shown(b)) {
        Vec2 size{b->size.x * scale.x, b->size.y * scale.y};
        Color c = b->color;
        // Pulls the colour towards light grey but keeps a trace of it: a channel of 1 becomes 0.7
        // and one of 0 becomes 0.55.
        if (!b->pressable) c = {0.55f + c.r * 0.15f, 0.55f + c.g * 0.15f, 0.55f + c.b * 0.15f, c.a * 0.6f};
        SDL_Texture* t = b->sprite.empty() ? texture("u|roundrect", [] { return paintUiShape("roundrect"); })
                                           : sprite(b->sprite, b->pressable ? "" : "down", 0);
        quad(t, pos, size, angle, c);
        if (!b->label.empty()) {
            // Judged after the greying, so the label suits the colour that is really on screen.
            Color ink = luminance(c) > 0.6f ? Color{0.15f, 0.12f, 0.2f, 1} : Color{1, 1, 1, 1};
            if (!b->pressable) ink.a = 0.6f;
            // Without a size of its own the label takes half the button's height, up to 40 pixels.
            const float height = b->labelSize > 0 ? b->labelSize * std::fabs(scale.y) : std::min(size.y * 0.5f, 40.f);
            text_.draw(b->label, pos, height, ink);
        }
    }
    if (auto* t = node.get<Text>(); shown(t)) {
        // `pos` is the middle of the text box, so left and right alignment move the anchor to that
        // edge.
        int align = t->align == "left" ? -1 : t->align == "right" ? 1 : 0;
        float half = t->size.x * scale.x / 2;
        Vec2 anchor = pos + Vec2{align < 0 ? -half : align > 0 ? half : 0, 0};
        text_.draw(t->text, anchor, t->fontSize * std::fabs(scale.y), t->color, align);
    }

    // Lives in this call because `childClip` may point to it until the children are drawn.
    SDL_Rect inner;
    const SDL_Rect* childClip = clip;
    Vec2 childPos = pos;
    if (auto* sv = node.get<ScrollView>(); shown(sv)) {
        Vec2 size{sv->size.x * scale.x, sv->size.y * scale.y};
        SDL_Rect own{static_cast<int>(pos.x - size.x / 2), static_cast<int>(pos.y - size.y / 2),
                     static_cast<int>(size.x), static_cast<int>(size.y)};
        // A scroll view inside another shows only what both let through.
        if (clip) SDL_IntersectRect(clip, &own, &inner);
        else inner = own;
        childClip = &inner;
        // Content moves against the scroll: 50 to the right shifts the children 50 left at scale
        // 1.
        childPos = pos + turnOnScreen({-sv->scroll * scale.x, -sv->scrollY * scale.y}, angle);
    }
    for (GameObject* ch : node.children()) drawUiNode(*ch, childPos, scale, angle, childClip, false);
    // Children may have set a narrower clip, which must not stay for whatever is drawn next.
    SDL_RenderSetClipRect(r_, clip);
}

// Watches how often animators have fired the fade trigger and covers the view with black over one
// second. It stays black until the animator is gone or its object is inactive.
void SceneView::drawFades(World& world) {
    for (auto it = fades_.begin(); it != fades_.end();) it = it->second.owner ? std::next(it) : fades_.erase(it);
    const char* trigger = screenFadeTrigger();
    if (!trigger) return;
    float darkest = 0;
    for (auto& o : world.objects()) {
        auto* a = o->get<Animator>();
        if (!a) continue;
        int fired = a->triggerCount(trigger);
        auto found = fades_.find(a);
        if (found == fades_.end()) {
            if (!fired) continue;
            // Starts with none seen, so a trigger that fired before the first look still begins a
            // fade; -1 means not started.
            found = fades_.emplace(a, Fade{Ref<Component>(a), 0, -1}).first;
        }
        Fade& f = found->second;
        // Compares counts, so a repeated trigger starts the fade over from clear.
        if (fired > f.seen) {
            f.seen = fired;
            f.started = now_;
        }
        if (f.started >= 0 && o->activeInHierarchy())
            darkest = std::max(darkest, static_cast<float>(std::clamp((now_ - f.started) / 1.0, 0.0, 1.0)));
    }
    if (darkest <= 0) return;
    SDL_SetRenderDrawColor(r_, 0, 0, 0, byte(darkest));
    SDL_FRect all{0, 0, layout_.width, kCanvasHeight};
    SDL_RenderFillRectF(r_, &all);
}

// Draws five outlines one pixel apart, from 4 to 8 pixels outside the button, as SDL's rectangle
// outline is a single pixel thick. Absolute sizes keep a mirrored button's ring the right way
// round.
void SceneView::drawFocus(const Button& b) {
    const Vec2 c = b.screenCentre(), k = b.screenScale();
    const float w = std::fabs(b.size.x * k.x), h = std::fabs(b.size.y * k.y);
    SDL_SetRenderDrawColor(r_, 255, 213, 74, 255);
    for (float grow = 4; grow <= 8; grow += 1) {
        SDL_FRect edge{c.x - w / 2 - grow, c.y - h / 2 - grow, w + 2 * grow, h + 2 * grow};
        SDL_RenderDrawRectF(r_, &edge);
    }
}

// A held button shrinks to 92 percent and turns yellowish, to show that the touch has registered.
void SceneView::drawTouchButtons(const InputMapper& input) {
    struct Spot { TouchButton b; const char* name; };
    const Spot spots[] = {{TouchButton::Left, "control_left"}, {TouchButton::Right, "control_right"}, {TouchButton::Jump, "control_jump"}};
    for (const Spot& s : spots) {
        SDL_Texture* t = texture(std::string("u|") + s.name, [&] { return paintUiShape(s.name); });
        Vec2 at = layout_.toLogical(input.touchCentre(s.b));
        float d = input.touchRadius() * 2 * (input.held(s.b) ? 0.92f : 1.f);
        quad(t, at, {d, d}, 0, input.held(s.b) ? Color{1, 0.95f, 0.6f, 0.95f} : Color{1, 1, 1, 0.75f});
    }
}

}  // namespace sb::sdl
