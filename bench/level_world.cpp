/*
 * Lays out a grid of patrol cells as game objects and makes the same bodies and shapes again in a
 * plain b2World, so that stepping the two can be compared. buildLevel fills the game world first;
 * a BareLevel is then constructed from it, by copying its Box2D state or by repeating the same
 * cell arithmetic. BareLevel::step applies forces and velocities and runs the solver, whose
 * contact listener turns the walkers for the next step. Walkers are matched by creation order, and
 * the BareLevel keeps pointers to the source's bodies, so the source must outlive it and both must
 * be stepped equally often for drift to mean anything.
 */
#include "level_world.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>

#include "enemies/zombie_rules.h"
#include "platform/fields.h"
#include "platform/scene_loader.h"

namespace sbbench {

namespace {

// Cells fill a row from left to right before the next row starts above it. buildLevel and
// fromDefinitions both take their positions from these numbers.
constexpr int kCellsPerRow = 25;
constexpr float kCellWidth = 8, kRowHeight = 6;
constexpr float kStep = static_cast<float>(sb::kPhysicsStep);

// Where cell i stands and where its walker starts.
struct Cell {
    float x0, y0, start;
};
// For i = 26 the cell is column 1 of row 1, so x0 = 8 and y0 = 6; 26 % 3 = 2 moves the start back
// by 1, to x = 11. The three offsets keep neighbouring walkers from running in lockstep.
Cell cellAt(int i) {
    const float x0 = static_cast<float>(i % kCellsPerRow) * kCellWidth;
    const float y0 = static_cast<float>(i / kCellsPerRow) * kRowHeight;
    return {x0, y0, x0 + 4 - 0.5f * static_cast<float>(i % 3)};
}
// Rounds up, so a partly filled row still gets its floor: 25 walkers need one row, 26 need two,
// none need none.
int rowsFor(int n) { return (n + kCellsPerRow - 1) / kCellsPerRow; }

// The walker's outline, the shipped zombie's.
const std::vector<sb::Vec2> kWalkerOutline = {{-0.4f, -0.65f}, {0.4f, -0.65f}, {0.45f, 0.35f},
                                              {0.25f, 0.65f},  {-0.25f, 0.65f}, {-0.45f, 0.35f}};

// Where a shuttle heading between a and b stands after one more step.
sb::Vec2 shuttleNext(sb::Vec2 pos, sb::Vec2 a, sb::Vec2 b, float speed, bool& toB) {
    // The step that reaches the target still returns the target; the flipped toB goes back to the
    // caller through the reference and turns the following step round.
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
    // A missing prefab stops the build here, because a level short of walkers or markers would
    // give figures that compare with nothing.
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

// Entering the left marker sends the walker right and the other way about. Contacts with any other
// tag, such as the trigger area, leave the direction alone.
void Walker::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == "l") right = true;
    else if (c.other->tag == "r") right = false;
}

const char* walkerName(WalkerKind k) { return k == WalkerKind::Zombie ? "patrol zombie (shipped prefab)" : "bench walker"; }

// BareLevel::step uses the same shuttleNext, so a mover in either world takes the same path and
// turns on the same step.
void Shuttle::fixedUpdate() { body_->movePosition(shuttleNext(body_->position(), a, b, speed, toB)); }

// fromDefinitions repeats this order of creation (terrain, ball, then left marker, right marker,
// walker, area and mover for each cell) and these sizes; a change here needs the same change
// there.
void buildLevel(sb::World& w, int n, WalkerKind kind) {
    sb::registerPlatformComponents();
    const int rows = rowsFor(n);

    sb::GameObject* terrain = place(w, "terrain", "ground", "ground", {0, 0});
    auto* tiles = terrain->add<sb::TileCollider>();
    // The floor of row r is one unit thick with its top at y0 = 6r. It runs from x = -4 to 200,
    // and the extra 4 on the left carry the ball.
    for (int r = 0; r < rows; ++r)
        tiles->boxes.insert(tiles->boxes.end(), {-4.f, r * kRowHeight - 1, kCellsPerRow * kCellWidth + 4, 1});

    sb::GameObject* ball = place(w, "ball", "p", "player", {-2, 0.5f});
    ball->add<sb::Body>();
    ball->add<sb::CircleCollider>()->radius = 0.5f;

    for (int i = 0; i < n; ++i) {
        const auto [x0, y0, start] = cellAt(i);
        const std::string id = std::to_string(i);
        auto named = [&](const char* what) { return std::string(what).append(id); };

        if (kind == WalkerKind::Zombie) {
            prefab(w, "markerl", {x0 + 1, y0 + 1.5f});
            prefab(w, "markerr", {x0 + 7, y0 + 1.5f});
            // The outline reaches 0.65 below its centre, so this height puts the walker's feet on
            // the floor.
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
            shape->points = kWalkerOutline;
            shape->friction = 0.2f;
            z->add<Walker>();
        }
        // The area spans x0 + 3.25 to x0 + 4.75, so a walker already overlaps it at each of the
        // three start positions.
        trigger(w, named("area"), "", "trigger", {x0 + 4, y0 + 1}, {1.5f, 2})->add<AreaCount>();

        // At y0 + 3.5 the mover passes above the markers, whose tops are at y0 + 3, and so meets
        // neither them nor the walker.
        sb::GameObject* m = place(w, named("mover"), "", "Default", {x0 + 1.5f, y0 + 3.5f});
        m->add<sb::Body>()->bodyType = "kinematic";
        m->add<sb::BoxCollider>()->size = {1.5f, 0.3f};
        auto* s = m->add<Shuttle>();
        s->a = {x0 + 1.5f, y0 + 3.5f};
        s->b = {x0 + 6.5f, y0 + 3.5f};
    }
    // BareLevel's copy reads bodies and fixtures straight from the Box2D world, so they have to
    // exist before one is constructed from this level.
    w.physics().attachPending();
}

// --- the bare worlds ---

struct BareLevel::Agent {
    // What one body is and the state its role needs: force and right for a walker, the end points,
    // speed and toB for a mover, entered for an area. Fixtures hold the agent's address, so an
    // agent must not move once made.
    enum Kind { Other, Walker, Mover, Left, Right, Area } kind = Other;
    b2Body* body = nullptr;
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
    // Called from inside the b2World's Step, while Box2D is locked against changes to bodies, so
    // it only sets flags and counters that the next step reads.
    void BeginContact(b2Contact* c) override {
        auto* a = agentOf(c->GetFixtureA());
        auto* b = agentOf(c->GetFixtureB());
        if (!a || !b) return;
        // Box2D may report the pair in either order, so each side gets its turn as `self`.
        meet(*a, *b);
        meet(*b, *a);
    }

private:
    static Agent* agentOf(b2Fixture* f) { return reinterpret_cast<Agent*>(f->GetUserData().pointer); }
    void meet(Agent& self, Agent& other) {
        if (self.kind == Agent::Area) ++self.entered;
        if (self.kind != Agent::Walker) return;
        // Only a real change of direction counts as a turn: a walker already heading right that
        // touches the left marker changes nothing.
        if (other.kind == Agent::Left && !self.right) { self.right = true; ++level_.turns_; }
        else if (other.kind == Agent::Right && self.right) { self.right = false; ++level_.turns_; }
    }
    BareLevel& level_;
};

namespace {

// What a walking object drives with: the bench walker or the patrol zombie.
bool driveOf(const sb::GameObject& o, float& force, bool& right) {
    // When neither component is found, force and right keep the values the caller passed in.
    if (auto* w = o.get<Walker>()) {
        force = w->force;
        right = w->right;
        return true;
    }
    if (auto* z = o.get<PatrolZombie>()) {
        force = z->moveforce;
        right = z->mu;
        return true;
    }
    return false;
}

// The walkers' bodies in the order they were made.
std::vector<b2Body*> walkerBodies(const sb::World& w) {
    std::vector<b2Body*> out;
    float force;
    bool right;
    for (auto& o : w.objects())
        if (auto* b = o->get<sb::Body>(); b && driveOf(*o, force, right)) out.push_back(b->raw());
    return out;
}

// Box2D lists bodies and fixtures newest first.
template <class T>
std::vector<T*> oldestFirst(T* newest) {
    std::vector<T*> out;
    // A body without shapes has a null list and gives an empty vector.
    for (T* t = newest; t; t = t->GetNext()) out.push_back(t);
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

// A body whose role is known goes straight into the walker or mover list. The copy passes Other
// and adds to those lists itself once it knows the role, so no agent is listed twice.
BareLevel::Agent& BareLevel::addAgent(b2Body* body, int kind) {
    agents_.push_back(std::make_unique<Agent>());
    Agent& a = *agents_.back();
    a.body = body;
    a.kind = static_cast<Agent::Kind>(kind);
    if (a.kind == Agent::Walker) walkers_.push_back(&a);
    if (a.kind == Agent::Mover) movers_.push_back(&a);
    return a;
}

BareLevel::BareLevel(sb::World& source, Build how) : listener_(std::make_unique<Listener>(*this)) {
    world_ = std::make_unique<b2World>(source.physics().raw().GetGravity());
    world_->SetContactListener(listener_.get());
    if (how == Build::Copy) copy(source);
    else fromDefinitions(source);
    // Taken in object order, which matches the order of walkers_, so that drift can pair them by
    // index.
    sourceWalkers_ = walkerBodies(source);
}

// Bodies first, in the order the source made them, then every shape in the
// order its object was made: the order the engine's loader attaches shapes,
// so the broad phase's tree grows the same way.
void BareLevel::copy(sb::World& source) {
    std::unordered_map<const b2Body*, Agent*> agentFor;
    for (b2Body* src : oldestFirst(source.physics().raw().GetBodyList())) {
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
        Agent& agent = addAgent(world_->CreateBody(&def), Agent::Other);
        agentFor[src] = &agent;
        // Bodies that are neither walker nor mover stay Other for now; the pass over the shapes
        // below may still make them a marker or an area.
        if (auto* body = reinterpret_cast<sb::Body*>(src->GetUserData().pointer)) {
            if (driveOf(body->gameObject(), agent.force, agent.right)) {
                agent.kind = Agent::Walker;
                walkers_.push_back(&agent);
            } else if (auto* s = body->gameObject().get<Shuttle>()) {
                agent.kind = Agent::Mover;
                agent.a = s->a;
                agent.b = s->b;
                agent.speed = s->speed;
                agent.toB = s->toB;
                movers_.push_back(&agent);
            }
        }
    }

    // In the source a fixture's user data is its collider. One collider can own several fixtures,
    // as the terrain does with one box per row, so each keeps a list in creation order.
    std::unordered_map<const sb::Collider*, std::vector<b2Fixture*>> fixturesOf;
    for (b2Body* b = source.physics().raw().GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f : oldestFirst(b->GetFixtureList()))
            fixturesOf[reinterpret_cast<sb::Collider*>(f->GetUserData().pointer)].push_back(f);
    for (auto& o : source.objects()) {
        for (auto& comp : o->components()) {
            // A component that is not a collider casts to null and finds no entry, which is how
            // scripts and the like are passed over.
            auto found = fixturesOf.find(dynamic_cast<sb::Collider*>(comp.get()));
            if (found == fixturesOf.end()) continue;
            for (b2Fixture* f : found->second) {
                Agent& agent = *agentFor.at(f->GetBody());
                // The check keeps walkers and movers in their roles whatever tag their object
                // carries.
                if (agent.kind == Agent::Other) {
                    if (o->tag == "l") agent.kind = Agent::Left;
                    else if (o->tag == "r") agent.kind = Agent::Right;
                    else if (o->get<AreaCount>()) agent.kind = Agent::Area;
                }
                b2FixtureDef fd;
                // CreateFixture clones the shape, so pointing at the source's own one shares
                // nothing afterwards.
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.restitutionThreshold = f->GetRestitutionThreshold();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                fd.userData.pointer = reinterpret_cast<uintptr_t>(&agent);
                agent.body->CreateFixture(&fd);
            }
        }
    }
    // Masses come last because adding a fixture with density makes Box2D work out the body's mass
    // again and would overwrite them.
    for (b2Body* src : oldestFirst(source.physics().raw().GetBodyList())) {
        if (src->GetType() != b2_dynamicBody) continue;
        b2MassData md;
        src->GetMassData(&md);
        agentFor.at(src)->body->SetMassData(&md);
    }
}

namespace {

// A body of `kg` whose shapes' density only shapes its spread, as the game's
// bodies are.
void setMass(b2Body* b, float kg) {
    // Box2D gives the inertia about the body's origin, so it is moved to the centre of mass,
    // scaled by the change in mass and moved back. For the ball, about 0.785 kg and 0.098 become 1
    // kg and 0.125. The shape must be attached first, since the old mass is the divisor.
    b2MassData md;
    b->GetMassData(&md);
    const float c2 = b2Dot(md.center, md.center);
    md.I = (md.I - md.mass * c2) * (kg / md.mass) + kg * c2;
    md.mass = kg;
    b->SetMassData(&md);
}

// A point of a shape on a body at `at`. The engine places shapes through
// their object's position, so their points carry its rounding; so do these.
b2Vec2 placed(b2Vec2 at, b2Vec2 p) { return (at + p) - at; }

b2PolygonShape polygon(b2Vec2 at, const std::vector<sb::Vec2>& points) {
    std::vector<b2Vec2> v;
    for (sb::Vec2 p : points) v.push_back(placed(at, {p.x, p.y}));
    b2PolygonShape s;
    s.Set(v.data(), static_cast<int32>(v.size()));
    return s;
}

// x and y are the lower left corner relative to the body, the same layout as the terrain's tile
// boxes.
b2PolygonShape box(b2Vec2 at, float x, float y, float w, float h) {
    return polygon(at, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

}  // namespace

// The level as a plain Box2D program would make it: object by object, each
// body with its shapes, straight from the level's numbers. The walkers' drive
// (force, first direction) is read from the source's walkers.
void BareLevel::fromDefinitions(sb::World& source) {
    // Drives are gathered in object order, so entry i belongs to cell i. Their count also gives
    // the number of cells, so the source has to be a level made by buildLevel.
    std::vector<std::pair<float, bool>> drives;
    for (auto& o : source.objects()) {
        float force;
        bool right;
        if (driveOf(*o, force, right)) drives.emplace_back(force, right);
    }
    const int n = static_cast<int>(drives.size());

    auto body = [&](b2BodyType type, b2Vec2 at, int kind) -> Agent& {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        def.angularDamping = 0.05f;
        return addAgent(world_->CreateBody(&def), kind);
    };
    // Density 1 gives Box2D a mass to start from, which setMass then rescales for the dynamic
    // bodies. Shapes may be temporaries because CreateFixture keeps its own copy.
    auto shape = [](Agent& a, const b2Shape& s, bool sensor, float friction = 0.4f) {
        b2FixtureDef fd;
        fd.shape = &s;
        fd.density = 1;
        fd.friction = friction;
        fd.isSensor = sensor;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&a);
        a.body->CreateFixture(&fd);
    };
    auto sensor = [&](b2Vec2 at, float w, float h, int kind) {
        shape(body(b2_staticBody, at, kind), box(at, -w / 2, -h / 2, w, h), true);
    };

    Agent& terrain = body(b2_staticBody, {0, 0}, Agent::Other);
    for (int r = 0; r < rowsFor(n); ++r)
        shape(terrain, box({0, 0}, -4.f, r * kRowHeight - 1, kCellsPerRow * kCellWidth + 4, 1), false);

    Agent& ball = body(b2_dynamicBody, {-2, 0.5f}, Agent::Other);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    shape(ball, circle, false);
    setMass(ball.body, 1);

    for (int i = 0; i < n; ++i) {
        const auto [x0, y0, start] = cellAt(i);
        sensor({x0 + 1, y0 + 1.5f}, 0.5f, 3, Agent::Left);
        sensor({x0 + 7, y0 + 1.5f}, 0.5f, 3, Agent::Right);

        const b2Vec2 at(start, y0 + 0.65f);
        Agent& walker = body(b2_dynamicBody, at, Agent::Walker);
        std::tie(walker.force, walker.right) = drives[static_cast<std::size_t>(i)];
        walker.body->SetFixedRotation(true);
        walker.body->SetLinearDamping(2.5f);
        shape(walker, polygon(at, kWalkerOutline), false, 0.2f);
        // Has to follow the shape, for the same reason as in the copy: attaching it resets the
        // mass.
        setMass(walker.body, 3);

        sensor({x0 + 4, y0 + 1}, 1.5f, 2, Agent::Area);

        const b2Vec2 from(x0 + 1.5f, y0 + 3.5f);
        Agent& mover = body(b2_kinematicBody, from, Agent::Mover);
        mover.a = {from.x, from.y};
        mover.b = {x0 + 6.5f, y0 + 3.5f};
        mover.speed = 2;
        shape(mover, box(from, -0.75f, -0.15f, 1.5f, 0.3f), false);
    }
}

// Members go in reverse order of declaration, which would free the listener while the world still
// pointed at it. Detaching it and ending the world here avoids that.
BareLevel::~BareLevel() {
    world_->SetContactListener(nullptr);
    world_.reset();
}

float BareLevel::drift() const {
    float most = 0;
    // Stops at the shorter list; with no walkers the drift is 0.
    for (std::size_t i = 0; i < walkers_.size() && i < sourceWalkers_.size(); ++i)
        most = std::max(most, b2Distance(walkers_[i]->body->GetPosition(), sourceWalkers_[i]->GetPosition()));
    return most;
}

void BareLevel::step() {
    // Box2D clears forces after a step by default, so each walker is pushed anew every time.
    // `true` wakes a sleeping body, which would otherwise ignore the force.
    for (Agent* w : walkers_) w->body->ApplyForceToCenter(b2Vec2(w->right ? w->force : -w->force, 0), true);
    for (Agent* m : movers_) {
        b2Vec2 p = m->body->GetPosition();
        sb::Vec2 next = shuttleNext({p.x, p.y}, m->a, m->b, m->speed, m->toB);
        // The velocity that covers the distance to `next` in exactly one step. Near an end that
        // distance can be shorter than speed * kStep, and the velocity drops with it.
        m->body->SetLinearVelocity(b2Vec2((next.x - p.x) / kStep, (next.y - p.y) / kStep));
        m->body->SetAwake(true);
    }
    // Eight velocity and three position iterations. Walkers that touch a marker in here turn now
    // but are first pushed the new way in the next step.
    world_->Step(kStep, 8, 3);
    // The velocity stands for this one move only; the next call works it out again from where the
    // mover then is.
    for (Agent* m : movers_) m->body->SetLinearVelocity(b2Vec2(0, 0));
}

SB_REGISTER_COMPONENT(Walker);
SB_REGISTER_COMPONENT(Shuttle);
SB_REGISTER_COMPONENT(AreaCount);

}  // namespace sbbench
