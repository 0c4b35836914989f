#!/usr/bin/env python3
"""Writes assets/replays/star-walkthrough.replay: a fresh install walked from
the main menu through the level select into level 1, finished with the inputs
of assets/replays/clevel1.replay, back to the level select, on to the
character selection for another ball, and into level 1 again with it.

Run it again whenever clevel1.replay is re-recorded:

    tools/make_walkthrough.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVEL = ROOT / "assets" / "replays" / "clevel1.replay"
OUT = ROOT / "assets" / "replays" / "star-walkthrough.replay"

# Waits of the menus, in frames of 1/60 s: a press on frame F with a wait of
# W frames loads the next scene at the end of frame F + W - 1.
PLAY, LEVEL_START, BALLS_PLAY = 186, 200, 186
# A level's replay was recorded from frame 0 of a run; the physics steps five
# times every six frames, so the spliced level must start on a multiple of 6.
STEP_CYCLE = 6


def level_events(path):
    events, end = [], None
    for line in path.read_text().splitlines():
        line = line.split("#")[0].strip()
        if not line or line.startswith(("stompball-replay", "scene")):
            continue
        if line.startswith("end"):
            end = int(line.split()[1])
            continue
        frame, rest = line.split(" ", 1)
        events.append((int(frame), rest))
    return events, end


def main():
    out = ["stompball-replay 1", "scene star",
           "# fresh install: the main menu, on to the level select"]
    f = 30
    out.append(f"{f} press play")
    f += PLAY + 40
    while (f + LEVEL_START) % STEP_CYCLE:
        f += 1
    out.append("# level 1, the only one open")
    out.append(f"{f} press b1")
    start = f + LEVEL_START
    events, end = level_events(LEVEL)
    out.append(f"# level 1 from {LEVEL.name}, shifted to frame {start}")
    out += [f"{start + k} {what}" for k, what in events]
    out.append(f"{start + end} axis 0")
    # The finished level moves on after its fade; from there the pause menu
    # leads back to the level select.
    f = start + end + 300
    out.append("# back to the level select through the pause menu")
    out.append(f"{f} press pause")
    out.append(f"{f + 60} press menu")
    f += 60 + 90
    out.append("# the level select's back button: the character selection")
    out.append(f"{f} press back")
    f += 60
    out.append("# the second ball (ball 3 of the levels), then play")
    out.append(f"{f} press choice2")
    out.append(f"{f + 30} press play")
    f += 30 + BALLS_PLAY + 40
    out.append("# level 1 again, now with ball 3")
    out.append(f"{f} press b1")
    out.append(f"end {f + LEVEL_START + 120}")
    OUT.write_text("\n".join(out) + "\n")
    print(f"wrote {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
