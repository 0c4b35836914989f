#pragma once
// Draws a world on an SDL renderer at the canvas size: the camera's view of
// every shown sprite and terrain tile in its pose, particles, the user
// interface, fades, the touch buttons and the advert placeholders.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/looks.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/paint.h"
#include "platform/sdl/screen_layout.h"
#include "platform/sdl/text.h"

namespace sb {
class World;
class Animator;
class Button;
class Component;
class GameObject;
class LocalAdService;
}  // namespace sb

namespace sb::sdl {

class InputMapper;

// Front-end state drawn over the scene.
struct Overlay {
    const InputMapper* input = nullptr;  // touch buttons, when the scene has them
    const LocalAdService* ads = nullptr;
    const Button* focused = nullptr;     // ringed while keys or a pad drive the menus
};

class SceneView {
public:
    explicit SceneView(SDL_Renderer* renderer);
    ~SceneView();
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    // Where the canvas stands on the screen drawn to (by default it is the screen).
    void setLayout(const ScreenLayout& layout) { layout_ = layout; }
    void draw(World& world, const Overlay& overlay);
    TextPainter& text() { return text_; }

private:
    struct Particle { double born; Vec2 origin, velocity; float life, size; };
    struct Emitter {
        Ref<Component> owner;
        std::vector<Particle> particles;
        double lastEmit = -1;
        uint32_t seed = 1;
    };
    struct Fade { Ref<Component> owner; int seen = 0; double started = -1; };

    SDL_Texture* texture(const std::string& key, const std::function<Picture()>& paint);
    SDL_Texture* sprite(const std::string& name, const std::string& pose, int frame);
    SDL_Texture* variant(const std::string& name, const SpriteVariant& v);
    void paintAhead(World& world);  // the scene's sprites, once a scene is loaded
    void drawWorld(World& world);
    void drawParticles(World& world, Vec2 cam, float ppu);
    void drawUi(World& world, bool overFade);  // the canvases under the fade, or those over it
    void drawUiNode(GameObject& node, Vec2 pos, Vec2 scale, float angle, const SDL_Rect* clip, bool screen);
    void drawFades(World& world);
    void drawFocus(const Button& b);
    void drawTouchButtons(const InputMapper& input);
    void drawTurnYourPhone(Vec2 screen);
    void onCanvas(bool on);  // draw in canvas pixels, or across the whole screen
    void quad(SDL_Texture* t, Vec2 centre, Vec2 size, float angle, Color c, bool flipX = false,
              bool flipY = false, const SDL_Rect* src = nullptr);

    SDL_Renderer* r_;
    ScreenLayout layout_;
    TextPainter text_;
    std::map<std::string, SDL_Texture*> textures_;
    std::set<const SDL_Texture*> opaque_;  // pictures with no see-through pixel
    std::map<std::string, SDL_Texture*> sprites_;  // a sprite's pose and frame: its variant's picture
    std::map<std::pair<int, bool>, SDL_Texture*> tiles_;  // a tile number, grass-topped or not: its picture
    std::string key_;                      // sprite() builds its keys here
    std::size_t paintedFor_ = 0;           // scene loads whose sprites are painted
    std::map<const void*, Emitter> emitters_;
    std::map<const void*, Fade> fades_;
    double now_ = 0, gameNow_ = 0;
};

}  // namespace sb::sdl
