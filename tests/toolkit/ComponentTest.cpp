// The owner tree: freeing order, names, lookup.

#include "TestComponents.h"

#include "base/Errors.h"
#include "common/Fails.h"
#include "toolkit/ClassRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace zimbalo::test {
namespace {

// Checks how components own, name and find one another, and how the registry makes them from a
// class name. Logged writes its tag to the shared HookLog in its destructor, so the log shows the
// order in which an owner tree is taken down. The other tests build small trees under a root on
// the stack; the children are created with plain new and belong to that root. HookLog is shared
// state, so a test that reads it clears it first.
class Logged : public TComponent {
public:
    ZIMBALO_CLASS_NAME(Logged)
    Logged(TComponent* owner, std::string tagName) : TComponent(owner), tagName_(std::move(tagName))
    {
    }
    // Runs before the TComponent destructor, so an owner is logged ahead of the components it
    // frees.
    ~Logged() override { HookLog().push_back("freed " + tagName_); }

private:
    std::string tagName_;
};

TEST(Component, OwnerFreesItsComponentsInReverseOrderOfCreation)
{
    HookLog().clear();
    {
        Logged root(nullptr, "root");
        auto* a = new Logged(&root, "a");
        new Logged(a, "a1");
        new Logged(&root, "b");
        new Logged(&root, "c");
        // a1 belongs to a, so the root counts a, b and c.
        EXPECT_EQ(root.ComponentCount(), 3);
    }
    // The root logs first, then its base destructor frees c, b and a; a1 follows a because a frees
    // it in turn.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"freed root", "freed c", "freed b", "freed a",
                                                   "freed a1"}));
    HookLog().clear();
}

TEST(Component, FreeingAnOwnedComponentTakesItOutOfItsOwner)
{
    TComponent root(nullptr);
    auto* a = new TComponent(&root);
    auto* b = new TComponent(&root);
    delete a;
    ASSERT_EQ(root.ComponentCount(), 1);
    EXPECT_EQ(root.Components(0), b);
    EXPECT_THROW(root.Components(1), EListError);
}

TEST(Component, NamesAreIdentifiersUniqueAmongOneOwner)
{
    TComponent root(nullptr);
    auto* a = new TComponent(&root);
    auto* b = new TComponent(&root);
    a->SetName("Button1");
    EXPECT_EQ(root.FindComponent("BUTTON1"), a);
    EXPECT_EQ(root.FindComponent("Button2"), nullptr);
    // b has no name yet, and an empty search must not find it.
    EXPECT_EQ(root.FindComponent(""), nullptr);

    struct Case {
        std::string name;
        std::string message;
    };
    // Tried on b while a is Button1: button1 clashes because letter case does not count.
    const Case cases[] = {
        {"button1", "A component named button1 already exists"},
        {"1st", "'1st' is not a valid component name"},
        {"a b", "'a b' is not a valid component name"},
        {"Font.Name", "'Font.Name' is not a valid component name"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(FailsWith<EComponentError>([&] { b->SetName(c.name); }, c.message)) << c.name;
    }
    b->SetName("_Second2");
    a->SetName("BUTTON1"); // itself, in other letters
    EXPECT_EQ(a->Name(), "BUTTON1");
    a->SetName("");
    EXPECT_EQ(root.FindComponent("Button1"), nullptr);
}

TEST(Component, RegistryMakesRegisteredClassesAndNamesTheUnknownOne)
{
    RegisterTestClasses();
    TComponent root(nullptr);
    // The class name is matched without regard to case, and the root frees the result.
    TComponent* made = CreateComponent("ttestwidget", &root);
    EXPECT_EQ(made->ClassName(), "TTestWidget");
    EXPECT_EQ(made->Owner(), &root);
    EXPECT_TRUE(FailsWith<EClassNotFound>([&] { CreateComponent("TNope", &root); },
                                          "Class TNope not found"));
}

} // namespace
} // namespace zimbalo::test
