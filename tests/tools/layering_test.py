#!/usr/bin/env python3
"""The layering check passes a tree that keeps the graph and names each include that
breaks it (a table of small trees written to a temporary folder)."""
import os
import subprocess
import sys
import tempfile

CHECKER = sys.argv[1]

CASES = [
    # (files, expected exit code, text the output must contain)
    ({"engine/core/a.h": '#include "engine/core/b.h"\n#include <SDL2/SDL.h>\n',
      "GameLib/Game/x.cpp": '#include "engine/core/a.h"\n#include "bridge/JniFun.h"\n',
      "server/login/s.cpp": '#include "GameLib/Platform/PFDefine/Packet.h"\n#include "Game/Logic/CGameLogic.h"\n',
      "tests/t.cpp": '#include "Scene/KivGame.h"\n#include <SDL2/SDL.h>\n'}, 0, ""),
    ({"engine/core/a.h": '#include "GameLib/Game/Script/ScriptData.h"\n'}, 1, "engine/core/a.h:1"),
    ({"GameLib/Game/x.cpp": '#include "Scene/KivGame.h"\n'}, 1, "includes Scene/KivGame.h"),
    ({"Game/Logic/x.cpp": '\n#include <expat.h>\n'}, 1, "Game/Logic/x.cpp:2"),
    ({"server/game/g.cpp": '#include "GameLib/Game/Widget/WidgetFun.h"\n'}, 1, "server/ must not"),
    ({"server/game/g.cpp": '#include "../../Scene/KivGame.h"\n', "Scene/KivGame.h": ""}, 1, "Scene/KivGame.h"),
    ({"bot/b.cpp": '#include "Game/ZelmoGameScence.h"\n'}, 1, "bot/b.cpp:1"),
    ({"newfolder/n.cpp": ""}, 1, "no layering rule"),
]


def run_case(files):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    failures = 0
    for files, code, text in CASES:
        got_code, out = run_case(files)
        if got_code != code or text not in out:
            failures += 1
            print("FAIL: %s -> exit %d, output:\n%s" % (sorted(files), got_code, out))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
