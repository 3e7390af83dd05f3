/*
 * Prints the Upgrades tab's object tree to standard output, for a person to read: beyond the
 * gameplay screen coming up, it asserts nothing about the layout. The game is laid out at 540x960
 * on an empty temporary folder, start windows are put away, the tab is tapped and given a second
 * to settle, and then a recursive walk prints names and rectangles.
 */
#include <gtest/gtest.h>
#include <iostream>
#include <functional>
#include "tests/common/game_screen.h"
#include "tests/common/temp_dir.h"
#include "tests/common/start_windows.h"
#include "engine/ui/rect_transform.h"

TEST(Dump, Tree) {
    testing_support::TempDir dir;
    testing_support::GameScreen screen(dir.Path(), {540, 960});
    ASSERT_TRUE(screen.WaitForGameplay());
    screen.Driver().RunSeconds(2);
    // A std::function, captured by reference, lets the lambda call itself; depth 2 indents by four
    // spaces.
    std::function<void(engine::SceneObject&, int)> walk = [&](engine::SceneObject& o, int depth) {
        // An inactive object ends the walk here, so its whole subtree is left out.
        if (!o.ActiveInHierarchy()) return;
        auto r = screen.RectOf(o);
        std::cout << std::string(depth * 2, ' ') << o.Name();
        if (r) std::cout << "  [" << r->min.x << "," << r->min.y << " " << r->size.x << "x" << r->size.y << "]";
        std::cout << "\n";
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i), depth + 1);
    };
    testing_support::PutAwayStartWindows(screen.Engine(), screen.Driver());
    screen.Tap(glm::vec2(*screen.Centre("/UI/Menu/Tabs/Upgrades")));
    screen.Driver().RunSeconds(1);
    for (const char* root : {"/UI/Menu/Bodies/Upgrades"}) if (auto* o = screen.Engine().FindObject(root)) walk(*o, 0);
    return;
    std::cout << "MODALS\n";
    for (auto* o : screen.Engine().FindComponents<engine::ui::RectTransform>()) {
        std::string path = o->Owner().Path();
        if (path.rfind("/UI/", 0) == 0 && path.find("/UI/Menu") == 0) continue;
        if (path.find("/UI/Boosts") == 0) continue;
        auto r = screen.RectOf(o->Owner());
        if (r) std::cout << path << "  [" << r->min.x << "," << r->min.y << " " << r->size.x << "x" << r->size.y << "]\n";
    }
}
