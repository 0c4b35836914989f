#include "level_world.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "enemies/zombie_rules.h"
#include "platform/fields.h"
#include "platform/scene_loader.h"

namespace sbbench {

namespace {

constexpr int kCellsPerRow = 25;
constexpr float kCellWidth = 8, kRowHeight = 6;
constexpr float kStep = static_cast<float>(sb::kPhysicsStep);

// Where a shuttle heading between a and b stands after one more step.
sb::Vec2 shuttleNext(sb::Vec2 pos, sb::Vec2 a, sb::Vec2 b, float speed, bool& toB) {
    sb::Vec2 target = toB ? b : a;
    sb::Vec2 next = sb::moveTowards(pos, target, speed * kStep);
    if (next == target) toB = !toB;
    return next;
}

sb::GameObject* place(sb::World& w, const std::string& name, const std::string& tag, const char* layer, sb::Vec2 at) {
    sb::GameObject* o = w.createObject(name);
    o->tag = tag;
    o->layer = sb::layerByName(layer);
    o->transform().setPosition(at);
    return o;
}

// A copy of a shipped prefab at `at`.
sb::GameObject* prefab(sb::World& w, const std::string& name, sb::Vec2 at) {
    sb::GameObject* o = w.instantiateResource(name, at);
    if (!o) throw std::runtime_error("no prefab \"" + name + "\" to build the level from");
    return o;
}

sb::GameObject* trigger(sb::World& w, const std::string& name, const std::string& tag, const char* layer, sb::Vec2 at,
                        sb::Vec2 size) {
    sb::GameObject* o = place(w, name, tag, layer, at);
    auto* box = o->add<sb::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

}  // namespace

void Walker::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == "l") right = true;
    else if (c.other->tag == "r") right = false;
}

const char* walkerName(WalkerKind k) { return k == WalkerKind::Zombie ? "patrol zombie (shipped prefab)" : "bench walker"; }

void Shuttle::fixedUpdate() { body_->movePosition(shuttleNext(body_->position(), a, b, speed, toB)); }

void buildLevel(sb::World& w, int n, WalkerKind kind) {
    sb::registerPlatformComponents();
    const int rows = (n + kCellsPerRow - 1) / kCellsPerRow;

    sb::GameObject* terrain = place(w, "terrain", "ground", "ground", {0, 0});
    auto* tiles = terrain->add<sb::TileCollider>();
    for (int r = 0; r < rows; ++r)
        tiles->boxes.insert(tiles->boxes.end(), {-4.f, r * kRowHeight - 1, kCellsPerRow * kCellWidth + 4, 1});

    sb::GameObject* ball = place(w, "ball", "p", "player", {-2, 0.5f});
    ball->add<sb::Body>();
    ball->add<sb::CircleCollider>()->radius = 0.5f;

    for (int i = 0; i < n; ++i) {
        const float x0 = static_cast<float>(i % kCellsPerRow) * kCellWidth;
        const float y0 = static_cast<float>(i / kCellsPerRow) * kRowHeight;
        const std::string id = std::to_string(i);
        auto named = [&](const char* what) { return std::string(what).append(id); };

        const float start = x0 + 4 - 0.5f * static_cast<float>(i % 3);
        if (kind == WalkerKind::Zombie) {
            prefab(w, "markerl", {x0 + 1, y0 + 1.5f});
            prefab(w, "markerr", {x0 + 7, y0 + 1.5f});
            prefab(w, "zombie", {start, y0 + 0.65f});
        } else {
            trigger(w, named("left"), "l", "trigger", {x0 + 1, y0 + 1.5f}, {0.5f, 3});
            trigger(w, named("right"), "r", "trigger", {x0 + 7, y0 + 1.5f}, {0.5f, 3});
            sb::GameObject* z = place(w, named("walker"), "zom", "zombie", {start, y0 + 0.65f});
            auto* body = z->add<sb::Body>();
            body->mass = 3;
            body->freezeRotation = true;
            body->linearDrag = 2.5f;
            auto* shape = z->add<sb::PolygonCollider>();
            shape->points = {{-0.4f, -0.65f}, {0.4f, -0.65f}, {0.45f, 0.35f}, {0.25f, 0.65f}, {-0.25f, 0.65f}, {-0.45f, 0.35f}};
            shape->friction = 0.2f;
            z->add<Walker>();
        }
        trigger(w, named("area"), "", "trigger", {x0 + 4, y0 + 1}, {1.5f, 2})->add<AreaCount>();

        sb::GameObject* m = place(w, named("mover"), "", "Default", {x0 + 1.5f, y0 + 3.5f});
        m->add<sb::Body>()->bodyType = "kinematic";
        m->add<sb::BoxCollider>()->size = {1.5f, 0.3f};
        auto* s = m->add<Shuttle>();
        s->a = {x0 + 1.5f, y0 + 3.5f};
        s->b = {x0 + 6.5f, y0 + 3.5f};
    }
    w.physics().attachPending();
}

// --- the bare copy ---

struct BareLevel::Agent {
    enum Kind { Other, Walker, Mover, Left, Right, Area } kind = Other;
    b2Body* body = nullptr;
    b2Body* source = nullptr;
    float force = 0;
    bool right = true;
    sb::Vec2 a, b;
    float speed = 0;
    bool toB = true;
    int entered = 0;
};

class BareLevel::Listener final : public b2ContactListener {
public:
    explicit Listener(BareLevel& level) : level_(level) {}
    void BeginContact(b2Contact* c) override {
        auto* a = agentOf(c->GetFixtureA());
        auto* b = agentOf(c->GetFixtureB());
        if (!a || !b) return;
        meet(*a, *b);
        meet(*b, *a);
    }

private:
    static Agent* agentOf(b2Fixture* f) { return reinterpret_cast<Agent*>(f->GetUserData().pointer); }
    void meet(Agent& self, Agent& other) {
        if (self.kind == Agent::Area) ++self.entered;
        if (self.kind != Agent::Walker) return;
        if (other.kind == Agent::Left && !self.right) { self.right = true; ++level_.turns_; }
        else if (other.kind == Agent::Right && self.right) { self.right = false; ++level_.turns_; }
    }
    BareLevel& level_;
};

BareLevel::BareLevel(sb::World& source) : listener_(std::make_unique<Listener>(*this)) {
    b2World& from = source.physics().raw();
    world_ = std::make_unique<b2World>(from.GetGravity());
    world_->SetContactListener(listener_.get());

    // Box2D lists bodies and fixtures newest first: copy them oldest first so
    // the copy is built in the same order as the original.
    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());
    for (b2Body* src : bodies) {
        b2BodyDef def;
        def.type = src->GetType();
        def.position = src->GetPosition();
        def.angle = src->GetAngle();
        def.linearVelocity = src->GetLinearVelocity();
        def.angularVelocity = src->GetAngularVelocity();
        def.linearDamping = src->GetLinearDamping();
        def.angularDamping = src->GetAngularDamping();
        def.allowSleep = src->IsSleepingAllowed();
        def.awake = src->IsAwake();
        def.fixedRotation = src->IsFixedRotation();
        def.bullet = src->IsBullet();
        def.enabled = src->IsEnabled();
        def.gravityScale = src->GetGravityScale();
        b2Body* dst = world_->CreateBody(&def);

        auto agent = std::make_unique<Agent>();
        agent->body = dst;
        agent->source = src;
        if (auto* body = reinterpret_cast<sb::Body*>(src->GetUserData().pointer)) {
            if (auto* w = body->gameObject().get<Walker>()) {
                agent->kind = Agent::Walker;
                agent->force = w->force;
                agent->right = w->right;
                walkers_.push_back(agent.get());
            } else if (auto* z = body->gameObject().get<PatrolZombie>()) {
                agent->kind = Agent::Walker;
                agent->force = z->moveforce;
                agent->right = z->mu;
                walkers_.push_back(agent.get());
            } else if (auto* s = body->gameObject().get<Shuttle>()) {
                agent->kind = Agent::Mover;
                agent->a = s->a;
                agent->b = s->b;
                agent->speed = s->speed;
                agent->toB = s->toB;
                movers_.push_back(agent.get());
            }
        }
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        std::reverse(fixtures.begin(), fixtures.end());
        for (b2Fixture* f : fixtures) {
            if (agent->kind == Agent::Other) {
                if (auto* c = reinterpret_cast<sb::Collider*>(f->GetUserData().pointer)) {
                    const sb::GameObject& o = c->gameObject();
                    if (o.tag == "l") agent->kind = Agent::Left;
                    else if (o.tag == "r") agent->kind = Agent::Right;
                    else if (o.get<AreaCount>()) agent->kind = Agent::Area;
                }
            }
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            fd.userData.pointer = reinterpret_cast<uintptr_t>(agent.get());
            dst->CreateFixture(&fd);
        }
        b2MassData md;
        src->GetMassData(&md);
        if (def.type == b2_dynamicBody) dst->SetMassData(&md);
        agents_.push_back(std::move(agent));
    }
}

BareLevel::~BareLevel() {
    world_->SetContactListener(nullptr);
    world_.reset();
}

float BareLevel::drift() const {
    float most = 0;
    for (const Agent* w : walkers_) most = std::max(most, b2Distance(w->body->GetPosition(), w->source->GetPosition()));
    return most;
}

void BareLevel::step() {
    for (Agent* w : walkers_) w->body->ApplyForceToCenter(b2Vec2(w->right ? w->force : -w->force, 0), true);
    for (Agent* m : movers_) {
        b2Vec2 p = m->body->GetPosition();
        sb::Vec2 next = shuttleNext({p.x, p.y}, m->a, m->b, m->speed, m->toB);
        m->body->SetLinearVelocity(b2Vec2((next.x - p.x) / kStep, (next.y - p.y) / kStep));
        m->body->SetAwake(true);
    }
    world_->Step(kStep, 8, 3);
    for (Agent* m : movers_) m->body->SetLinearVelocity(b2Vec2(0, 0));
}

SB_REGISTER_COMPONENT(Walker);
SB_REGISTER_COMPONENT(Shuttle);
SB_REGISTER_COMPONENT(AreaCount);

}  // namespace sbbench
