#pragma once
// A small world for the zombie tests: the level manager on its tagged
// object, a ball whose ground flag the test sets itself, and zombies of any
// kind built by type name. Without gravity or drag, a force on the ball
// shows exactly in its velocity after the next physics step.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/gamemanger.h"
#include "platform/physics.h"
#include "platform/presentation.h"
#include "player/catcontrol.h"
#include "support/test_world.h"

namespace zombietest {

struct ZombieWorld : sbtest::TestWorld {
    sb::GameObject* manager = nullptr;
    GameManger* gm = nullptr;
    sb::GameObject* ball = nullptr;
    CatControl* cat = nullptr;
    sb::Body* ballBody = nullptr;
    static constexpr float kBallMass = 2;

    explicit ZombieWorld(sb::Vec2 ballAt = {-3, 0}) : TestWorld(SB_ASSET_DIR) {
        world->physics().setGravity({0, 0});
        manager = world->createDormant("manager");
        manager->tag = "GameManger";
        manager->add<sb::AudioSource>();
        gm = manager->add<GameManger>();
        world->wake(*manager);

        ball = world->createDormant("ball");
        ball->tag = "p";
        ball->layer = sb::layerByName("player");
        ball->transform().setPosition(ballAt);
        ballBody = ball->add<sb::Body>();
        ballBody->mass = kBallMass;
        ballBody->angularDrag = 0;
        ball->add<sb::CircleCollider>()->radius = 0.5f;
        ball->add<sb::Animator>();
        cat = ball->add<CatControl>();
        cat->setEnabled(false);  // the tests set the ground flag themselves
        world->wake(*ball);
    }

    // A zombie of the named kind at `at`: body, box-shaped polygon collider,
    // sprite, animator, sound source and the component, `orgzom` being the
    // zombie itself and `fields` set before it wakes.
    sb::Component* zombie(const std::string& type, sb::Vec2 at = {0, 0}, const nlohmann::json& fields = {}) {
        sb::GameObject* z = world->createDormant(type);
        z->tag = "zom";
        z->layer = sb::layerByName("zombie");
        z->transform().setPosition(at);
        auto* body = z->add<sb::Body>();
        body->mass = 3;
        body->freezeRotation = true;
        z->add<sb::PolygonCollider>()->points = {{-0.5f, -0.65f}, {0.5f, -0.65f}, {0.5f, 0.65f}, {-0.5f, 0.65f}};
        z->add<sb::SpriteRenderer>()->sprite = "zombie";
        z->add<sb::Animator>();
        z->add<sb::AudioSource>();
        sb::Component* c = z->addComponent(sb::Registry::instance().find(type)->create());
        set(*c, "orgzom", z->serial());
        for (auto& [k, v] : fields.items()) set(*c, k, v);
        world->wake(*z);
        return c;
    }
    // Sets a field as a scene file would; object fields take an object.
    void set(sb::Component& c, const std::string& field, const nlohmann::json& value) {
        const sb::FieldDesc* f = c.type().field(field);
        ASSERT_NE(f, nullptr) << c.typeName() << " has no field " << field;
        struct BySerial : sb::RefResolver {
            sb::World* w;
            sb::GameObject* resolve(const nlohmann::json& v) override {
                for (auto& o : w->objects())
                    if (v.is_number_unsigned() && o->serial() == v.get<uint64_t>()) return o.get();
                return nullptr;
            }
        } r;
        r.w = world.get();
        f->set(c, value, &r);
    }
    static uint64_t id(const sb::GameObject* o) { return o->serial(); }

    // An object that is only a tag, to stand for the other party of an event.
    sb::GameObject* tagged(const std::string& tag, sb::Vec2 at = {}) {
        sb::GameObject* o = world->createObject(tag.empty() ? "untagged" : tag);
        o->tag = tag;
        o->transform().setPosition(at);
        return o;
    }
    // Events as the physics delivers them after a step.
    static void touch(sb::Component& c, sb::GameObject& other) { c.onCollisionEnter(contactWith(other)); }
    static void enter(sb::Component& c, sb::GameObject& other) { c.onTriggerEnter(contactWith(other)); }
    static sb::Contact contactWith(sb::GameObject& other) {
        sb::Contact c;
        c.other = &other;
        return c;
    }

    // Runs frames until one more physics step has run.
    void step() {
        const uint64_t at = world->physicsSteps();
        while (world->physicsSteps() == at) world->frame();
    }
    // The force the ball was given since its last step: its change of
    // velocity over the next step, times mass over the step time.
    sb::Vec2 forceOnBall(sb::Vec2 before) {
        step();
        return (ballBody->velocity() - before) * (kBallMass / static_cast<float>(sb::kPhysicsStep));
    }
    int hearts() const { return gm->heartsLeft(); }
    int stars() const { return store.getInt("star"); }
};

// Holds a component and checks at each use that it is still in the world, so
// a test whose zombie a faulty rule removed fails with a message instead of
// reading a removed zombie.
template <class T = sb::Component>
class Held {
public:
    explicit Held(T* c) : ref_(c), name_(c->typeName()) {}
    T& operator*() const {
        if (T* c = ref_.get()) return *c;
        throw std::runtime_error(name_ + " was removed from the world");
    }
    T* operator->() const { return &**this; }

private:
    sb::Ref<T> ref_;
    std::string name_;
};

inline sb::Animator& animator(sb::Component& c) { return *c.gameObject().get<sb::Animator>(); }
inline sb::Collider& collider(sb::Component& c) { return *c.gameObject().get<sb::PolygonCollider>(); }

}  // namespace zombietest
