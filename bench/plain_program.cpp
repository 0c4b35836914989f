// The floor of the start-up benchmark: a plain program linked to Box2D and
// SQLite that steps a small world a second and opens a database (the file
// named on the command line), as a run of the game without a window must at
// the least.
#include <box2d/box2d.h>
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_plain_program DATABASE\n");
        return 2;
    }
    b2World world({0, -9.8f});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(50, 1);
    ground->CreateFixture(&floor, 0);
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position = {0, 4};
    b2Body* ball = world.CreateBody(&ballDef);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    ball->CreateFixture(&circle, 1);
    for (int i = 0; i < 50; ++i) world.Step(0.02f, 8, 3);

    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
    int rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY, v INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::printf("%.3f\n", ball->GetPosition().y);
    return rc == SQLITE_OK ? 0 : 1;
}
