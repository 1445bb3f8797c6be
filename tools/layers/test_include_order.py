#!/usr/bin/env python3
"""The include-order check on tiny trees: what it lets through and what it names."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_order  # noqa: E402


class IncludeOrderTest(unittest.TestCase):
    def tree(self, files):
        """A fresh root holding `files` ({path: text}); the lines of its check."""
        root = tempfile.mkdtemp(prefix="include-order-")
        self.addCleanup(lambda: __import__("shutil").rmtree(root))
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        self.root = root
        return include_order.check(root)

    def test_includes_down_the_order_pass(self):
        report = self.tree({
            "engine/core/Object.h": "#include <vector>\n",
            "platform/ads/Sdk.h": '#include "engine/core/Object.h"\n',
            "splines/Path.h": '#include "engine/core/Object.h"\n',
            "sdk/core/Saved.h": '#include "platform/ads/Sdk.h"\n#include <nlohmann/json.hpp>\n',
            "game/framework/Coins.h": '#include "sdk/core/Saved.h"\n#include "splines/Path.h"\n',
            "game/world/Room.h": '#include "game/framework/Coins.h"\n#include "Door.h"\n',
            "game/world/Door.h": "",
            "game/toys/Ball.h": '#include "game/world/Room.h"\n',
            "game/minigames/Jump.h": '#include "game/toys/Ball.h"\n',
            "game/debug/Cheats.h": '#include "game/minigames/Jump.h"\n',
            "game/scenes/Flow.cpp": '#include "game/debug/Cheats.h"\n#include "game/scenes/Flow.h"\n',
            "game/scenes/Flow.h": "",
            "app/main.cpp": '#include "game/scenes/Flow.h"\n#include "engine/core/Object.h"\n',
            # tests, benchmarks and tools may use every layer.
            "tests/game/FlowTest.cpp": '#include "app/main.cpp"\n',
        })
        self.assertEqual(report, [])

    def test_a_framework_file_that_includes_a_higher_floor_is_named_with_its_line(self):
        report = self.tree({
            "game/framework/Coins.cpp": '#include "engine/core/Object.h"\n\n#include "game/world/Room.h"\n',
            "game/world/Room.h": "",
        })
        self.assertEqual(len(report), 1)
        self.assertTrue(report[0].startswith('game/framework/Coins.cpp:3: includes "game/world/Room.h"'), report[0])

    def test_every_wrong_way_is_reported(self):
        cases = [
            # (including file, include, what the line says)
            ("engine/core/Object.cpp", "sdk/core/Saved.h", "engine/ may not use sdk/"),
            ("sdk/core/Saved.cpp", "splines/Path.h", "sdk/ may not use splines/"),
            ("splines/Path.cpp", "sdk/core/Saved.h", "splines/ may not use sdk/"),
            ("splines/Path.cpp", "platform/ads/Sdk.h", "splines/ may not use platform/"),
            ("game/world/Room.cpp", "app/main.h", "game/ may not use app/"),
            ("game/world/Room.cpp", "game/toys/Ball.h", "game/toys (toys) is above game/world (world)"),
            ("game/appearance/Skin.cpp", "game/scenes/Flow.h", "is above game/appearance"),
            ("game/activities/Bath.cpp", "game/minigames/Screen.h", "features side by side"),
            ("game/gardening/Garden.cpp", "game/debug/Cheats.h", "game/debug (debug) is above"),
            ("game/toys/Ball.cpp", "game/attic/Old.h", "game/attic is no floor of game/"),
        ]
        for source, target, says in cases:
            with self.subTest(source=source, target=target):
                report = self.tree({source: f'int a;\n#include "{target}"\n', target: ""})
                self.assertTrue(any(line.startswith(f'{source}:2: ') and says in line for line in report), report)

    def test_a_relative_include_is_judged_by_the_file_it_reaches(self):
        report = self.tree({
            "game/world/rooms/Room.cpp": '#include "../../toys/Ball.h"\n#include "Door.h"\n',
            "game/world/rooms/Door.h": "",
            "game/toys/Ball.h": "",
        })
        self.assertEqual(len(report), 1)
        self.assertIn('game/world/rooms/Room.cpp:1: includes "../../toys/Ball.h"', report[0])

    def test_a_folder_outside_the_order_fails(self):
        report = self.tree({"game/attic/Old.cpp": "int old;\n"})
        self.assertEqual(report, ["game/attic/Old.cpp:1: game/attic is no floor of game/: add it to the order first"])

    def test_the_command_fails_with_a_report(self):
        self.tree({"engine/Object.cpp": '#include "game/world/Room.h"\n', "game/world/Room.h": ""})
        self.assertEqual(include_order.main([self.root]), 1)
        self.tree({"engine/Object.cpp": "\n"})
        self.assertEqual(include_order.main([self.root]), 0)


if __name__ == "__main__":
    unittest.main()
