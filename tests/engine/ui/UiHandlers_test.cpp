/*
 * Checks how buttons find their code: handlers are registered under names, BindHandlers stores
 * what it finds for a button's name in boundHandler, and Call runs it. Registration has to come
 * before binding, since an unregistered name makes the binding throw.
 */
#include "engine/ui/UiHandlers.h"

#include "tests/engine/ui/UiTestTree.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

using namespace Testing;

TEST(UiHandlers, ButtonsAreBoundToTheHandlerTheyName) {
    UiTree tree;
    const UiId play = tree.Add(UiRoot, Button("play", Stretched(), "Play"));
    const UiId home = tree.Add(UiRoot, Button("home", Stretched(), "Home"));
    std::string called;
    UiHandlers handlers;
    // Registered in the opposite order to the buttons, so matching by position instead of by name
    // would swap the calls.
    handlers.Add("Home", [&] { called += "home "; });
    handlers.Add("Play", [&] { called += "play "; });
    BindHandlers(tree, handlers);
    handlers.Call(std::get<UiButton>(tree[play].behaviour).boundHandler);
    handlers.Call(std::get<UiButton>(tree[home].behaviour).boundHandler);
    EXPECT_EQ(called, "play home ");
}

TEST(UiHandlers, AddingANameAgainReplacesItsHandler) {
    UiHandlers handlers;
    int which = 0;
    handlers.Add("Play", [&] { which = 1; });
    handlers.Add("Play", [&] { which = 2; });
    handlers.Call(handlers.Find("Play"));
    EXPECT_EQ(which, 2);
    // -1 marks a name that is not registered.
    EXPECT_EQ(handlers.Find("Nothing"), -1);
}

TEST(UiHandlers, AnUnknownNameFailsTheBindingWithTheButtonsName) {
    UiTree tree;
    tree.Add(UiRoot, Button("next level", Stretched(), "Nxet"));
    UiHandlers handlers;
    handlers.Add("Next", [] {});
    try {
        BindHandlers(tree, handlers);
        // Reached when nothing was thrown; without it a binding that succeeded would pass the test
        // unnoticed.
        FAIL() << "bound a button to a handler nobody registered";
    } catch (const UiBindError& error) {
        EXPECT_STREQ(error.what(),
                     "button 'next level' names the handler 'Nxet', which its screen does not register");
    }
}

} // namespace
} // namespace Engine
