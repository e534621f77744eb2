/*
 * Exercises the engine's variable and function registries, the context that selects which
 * registries are in force, and what an engine sets up and keeps for itself. Many cases go through
 * the engine's own routines, while those on merging and chaining work on the lists directly.
 * Failures are compared by message through MessageOf. The intricate list operations are checked
 * against a simpler model: a plain merge, a list merged in full, or a list filled afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CallMemory.h"
#include "EngineObject.h"
#include "Errors.h"
#include "FloatingPoint.h"
#include "KeptLineValues.h"
#include "NumberText.h"
#include "Random.h"
#include "Registries.h"
#include "UserFunctions.h"

namespace pelnix {
namespace {

// The message of the exception that action raises, or "" when it raises none.
template <typename ExceptionClass>
std::string MessageOf(const std::function<void()>& action) {
    // Catches just the class named by the caller; another exception passes through and fails the
    // test, so the class is checked along with the message.
    try {
        action();
    } catch (const ExceptionClass& e) {
        return e.Message;
    }
    return "";
}

std::string NotFound(std::string_view name) { return FormatMessage(msg::VariableNotFound, name); }

// The letter followed by the number: s0, s1, ...
std::string NumberedName(char letter, int number) {
    std::string name(1, letter);
    name += std::to_string(number);
    return name;
}

class RegistriesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test starts with a fresh engine and
    // empty registries.
    TEngine engine;
};

// ---- Variable registry ------------------------------------------------------------

TEST_F(RegistriesTest, LongNamesAreStoredUnderTheirFirst24Characters) {
    // The name is cut when stored but not cut to the same length when looked up. The first 24
    // characters find the variable, while the full 30 match nothing and appear unshortened in the
    // message.
    const std::string name30 = "abcdefghijklmnopqrstuvwxyz1234";
    engine.AddVariable(name30, 5);
    EXPECT_EQ(engine.GlobalVariables.Items(0).Name, name30.substr(0, 24));
    EXPECT_EQ(engine.VariableValue(name30.substr(0, 24)), 5);
    EXPECT_EQ(MessageOf<EParsingError>([&] { engine.VariableValue(name30); }), NotFound(name30));
}

TEST_F(RegistriesTest, ChineseCharactersCountTwiceTowardTheNameLimit) {
    // Thirteen characters of width 2 are 26 wide: twelve of them remain.
    std::string name;
    for (int i = 0; i < 13; ++i) name += "变";
    engine.AddVariable(name, 1);
    // substr counts bytes, and this character takes three in UTF-8, so the twelve that remain make
    // 36 bytes. A cut by bytes would have kept just eight characters.
    EXPECT_EQ(engine.GlobalVariables.Items(0).Name, name.substr(0, 12 * 3));
}

TEST_F(RegistriesTest, LookupTakesTheFirstOfEqualNamesAndDistinguishesCase) {
    engine.AddVariable("pi", 3);
    engine.AddVariable("PI", 4);
    engine.AddVariable("pi", 5);
    EXPECT_EQ(engine.VariableValue("pi"), 3);
    EXPECT_EQ(engine.VariableValue("PI"), 4);
    // Neither case nor blanks are adjusted before comparing, so "Pi" and " pi" are names of their
    // own.
    EXPECT_EQ(MessageOf<EParsingError>([&] { engine.VariableValue("Pi"); }), NotFound("Pi"));
    EXPECT_EQ(MessageOf<EParsingError>([&] { engine.VariableValue(" pi"); }), NotFound(" pi"));
}

TEST_F(RegistriesTest, AVariableHoldingANaNIsReportedAsMissing) {
    // A NaN stands for no value. The lookup still stops at the first item of the name, and the
    // caller gets the same error as for a name that was never added.
    engine.AddVariable("none", NoValue());
    engine.AddVariable("quiet", PositiveQuietNaN);
    engine.AddVariable("none", 1);  // a later item of the same name is never reached
    EXPECT_EQ(MessageOf<EParsingError>([&] { engine.VariableValue("none"); }), NotFound("none"));
    EXPECT_EQ(MessageOf<EParsingError>([&] { engine.VariableValue("quiet"); }), NotFound("quiet"));
}

TEST_F(RegistriesTest, ValuesBeyondTheDoubleRangeComeBackUnchanged) {
    // A double ends near 1.8E308 and 4.9E-324. If a value passed through one on its way in or out,
    // huge would come back as infinity and tiny as 0.
    const Extended huge = TextToNumber("1E400");
    const Extended tiny = TextToNumber("1E-4940");  // subnormal in extended
    engine.AddVariable("huge", huge);
    engine.AddVariable("tiny", tiny);
    EXPECT_EQ(engine.VariableValue("huge"), huge);
    EXPECT_EQ(engine.VariableValue("tiny"), tiny);
    EXPECT_EQ(NumberToText(engine.VariableValue("huge")), "1E400");
}

TEST_F(RegistriesTest, VariableValueCutsTheNameTo255Characters) {
    // The limit for looking up is separate from the 24 characters for storing: of 300 characters
    // 255 remain, and the message shows the cut name.
    const std::string name(300, 'v');
    EXPECT_EQ(MessageOf<EParsingError>([&] { engine.VariableValue(name); }), NotFound(name.substr(0, 255)));
}

TEST_F(RegistriesTest, ItemsCanBeAssignedInPlaceAndReportAnIndexOutOfBounds) {
    TVariableList list;
    list.Add("a", 1);
    list.Add("b", 2);
    // Items gives access to the stored item itself, so the assignment is what Lookup finds next.
    list.Items(1).Value = 20;
    EXPECT_EQ(list.Lookup("b"), 20);
    EXPECT_EQ(list.Count(), 2);
    // With two items the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int index : {2, -1}) {
        EXPECT_EQ(MessageOf<EListError>([&] { list.Items(index); }),
                  FormatMessage(msg::ListIndexOutOfBounds, std::to_string(index)));
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(MessageOf<EListError>([&] { list.Items(0); }), "List index out of bounds (0)");
}

TEST_F(RegistriesTest, MergeSharesTheSourceItemsBehindTheOwnOnes) {
    TVariableList front;
    front.Add("x", 1);
    TVariableList source;
    source.Add("x", 2);
    source.Add("y", 3);

    front.Merge(source);
    // Items are told apart by identity and not by name: both x items stay in the list, which makes
    // three with y, and the order decides which x answers.
    EXPECT_EQ(front.Count(), 3);
    EXPECT_EQ(front.Lookup("x"), 1);  // the registry's own item shadows the source's

    source.Items(1).Value = 30;  // the very item, not a copy
    EXPECT_EQ(front.Lookup("y"), 30);

    front.Merge(source);  // nothing new the second time
    // A list merged into itself already holds all its items, so nothing is added, and the loop
    // over the source must not chase its own growing end.
    front.Merge(front);
    EXPECT_EQ(front.Count(), 3);
}

TEST_F(RegistriesTest, MergedItemsOutliveTheirSource) {
    TVariableList front;
    {
        TVariableList source;
        source.Add("y", 3);
        front.Merge(source);
        // Clearing the source, and then destroying it at the end of the block, must only give up
        // its own hold on the item; the item lives on as long as front has it.
        source.Clear();
    }
    EXPECT_EQ(front.Lookup("y"), 3);
}

TEST_F(RegistriesTest, MergeKeepsTheSourceOrderAndSkipsOnlyItemsAlreadyHeld) {
    TVariableList caller;
    caller.Add("a", 1);
    caller.Add("b", 2);
    TVariableList callee;
    callee.Add("p", 0);
    callee.Merge(caller);
    caller.Add("c", 3);
    // a and b are recognised as the very items taken over before, so c goes to the end and the
    // order becomes p, a, b, c.
    callee.Merge(caller);  // only c is new to it

    std::vector<std::string> names;
    for (int i = 0; i < callee.Count(); ++i) names.push_back(callee.Items(i).Name);
    EXPECT_EQ(names, (std::vector<std::string>{"p", "a", "b", "c"}));
}

TEST_F(RegistriesTest, ARefillNeverWritesIntoAnItemAnotherListHolds) {
    TVariableList list;
    list.Add("x", 1);
    list.Add("y", 2);
    TVariableList front;
    front.Merge(list);
    // Clearing may set items aside for reuse, but x and y are still held by front. Were they
    // refilled with z and y = 4, front would lose its x and read 4 for y.
    list.Clear();
    list.Add("z", 3);
    list.Add("y", 4);
    EXPECT_EQ(front.Lookup("x"), 1);
    EXPECT_EQ(front.Lookup("y"), 2);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Lookup("z"), 3);
    EXPECT_EQ(list.Lookup("y"), 4);
    EXPECT_EQ(MessageOf<EParsingError>([&] { list.Lookup("x"); }), NotFound("x"));
}

// The items a merge should leave, worked out the plain way.
std::vector<const TVariableItem*> PlainMerge(TVariableList& front, TVariableList& source) {
    std::vector<const TVariableItem*> items;
    for (int i = 0; i < front.Count(); ++i) items.push_back(&front.Items(i));
    // Remembers how many items front had at the start. The search below covers just these, not the
    // ones appended from source.
    const std::size_t held = items.size();
    for (int i = 0; i < source.Count(); ++i) {
        const TVariableItem* item = &source.Items(i);
        // Compares addresses, so an item with an equal name and value is still a different item.
        if (std::find(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(held), item) ==
            items.begin() + static_cast<std::ptrdiff_t>(held))
            items.push_back(item);
    }
    return items;
}

// Short lists are merged by looking through them, long ones through a
// sorted copy; both give the plain result, around the change-over too.
TEST_F(RegistriesTest, MergeAgreesWithThePlainWayForShortAndLongLists) {
    std::mt19937 random(4099);
    for (int round = 0; round < 300; ++round) {
        TVariableList shared;
        const int sharedCount = static_cast<int>(random() % 40);
        // These items are shared between front and source, which gives the merge something to
        // skip; the f and n items exist in one list to begin with.
        for (int i = 0; i < sharedCount; ++i) shared.Add(NumberedName('s', i), i);
        TVariableList front;
        TVariableList source;
        for (int i = 0; i < static_cast<int>(random() % 40); ++i) front.Add(NumberedName('f', i), i);
        front.Merge(shared);  // the front holds some of the shared items already
        for (int i = 0; i < static_cast<int>(random() % 10); ++i) source.Add(NumberedName('n', i), i);
        source.Merge(shared);
        if (random() % 2) front.Merge(source);  // and sometimes source's own ones as well

        // Worked out before the merge, because Merge changes front.
        const std::vector<const TVariableItem*> expected = PlainMerge(front, source);
        front.Merge(source);
        std::vector<const TVariableItem*> actual;
        for (int i = 0; i < front.Count(); ++i) actual.push_back(&front.Items(i));
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

// A chain of lists, each standing in front of the next, answers every lookup,
// count and index as the lists merged front to back would: the same first
// match (an own item without a value hiding a valued one behind), the very
// same items.
TEST_F(RegistriesTest, AListInFrontAnswersAsTheMergedList) {
    std::mt19937 random(8191);
    for (int round = 0; round < 200; ++round) {
        constexpr int depth = 4;
        TVariableList globals;
        // Sized once and not resized afterwards: the lists are linked through pointers to these
        // elements, which a reallocation would leave dangling.
        std::vector<TVariableList> calls(depth);
        const auto fill = [&](TVariableList& list, char prefix) {
            // Short lists and lists long enough to be looked up through an index.
            const int count = static_cast<int>(random() % 2 ? random() % 12 : random() % 80);
            for (int i = 0; i < count; ++i) {
                // Few names, so that they repeat within and across the lists.
                const Extended value = random() % 4 == 0 ? NoValue() : FromUInt64(random() % 100);
                list.Add(NumberedName(prefix, static_cast<int>(random() % 6)), value);
            }
        };
        fill(globals, 'a');
        for (TVariableList& call : calls) fill(call, random() % 2 ? 'a' : 'b');

        // merged[k]: the lists from calls[k] outwards, merged the specified way.
        std::vector<TVariableList> merged(depth);
        // Runs from the back to the front, because merged[k] takes in merged[k + 1], which must be
        // finished by then. Each calls[k] is merged while still unlinked, so the expected list
        // comes from Merge alone and does not depend on the chaining under test.
        for (int k = depth - 1; k >= 0; --k) {
            merged[k].Merge(calls[k]);
            merged[k].Merge(k + 1 < depth ? merged[k + 1] : globals);
            calls[k].PutInFrontOf(k + 1 < depth ? &calls[k + 1] : &globals);
        }
        for (int k = 0; k < depth; ++k) {
            ASSERT_EQ(calls[k].Count(), merged[k].Count());
            // Addresses are compared, so the chain must hand out the same objects in the same
            // order and not equal copies.
            for (int i = 0; i < merged[k].Count(); ++i) ASSERT_EQ(&calls[k].Items(i), &merged[k].Items(i));
            for (const char prefix : {'a', 'b'}) {
                // The names added end in 0 to 5, so the number 6 is always a miss and tests the
                // error that comes out of the whole chain.
                for (int n = 0; n < 7; ++n) {
                    const std::string name = NumberedName(prefix, n);
                    const auto answer = [&](TVariableList& list) {
                        // A lookup that throws yields its message, any other yields its value as
                        // text, so that a hit and a miss can be compared as strings.
                        const std::string message = MessageOf<EParsingError>([&] { list.Lookup(name); });
                        return message.empty() ? NumberToText(list.Lookup(name)) : message;
                    };
                    ASSERT_EQ(answer(calls[k]), answer(merged[k])) << name << " round " << round;
                }
            }
        }
        const int count = calls[0].Count();
        // The index in the message must be the one asked for from the front list, not what is left
        // of it after subtracting the items of the lists passed on the way.
        EXPECT_EQ(MessageOf<EListError>([&] { calls[0].Items(count); }),
                  FormatMessage(msg::ListIndexOutOfBounds, std::to_string(count)));
    }
}

TEST_F(RegistriesTest, AListInFrontSeesChangesBehindAndMergesAfterThem) {
    TVariableList caller;
    caller.Add("a", 1);
    TVariableList call;
    call.Add("p", 0);
    call.PutInFrontOf(&caller);
    // Changed after the lists were linked. The link refers to the live list, so the new value must
    // show at once.
    caller.Items(0).Value = 5;
    EXPECT_EQ(call.Lookup("a"), 5);
    call.Items(1).Value = 6;  // the caller's very item
    EXPECT_EQ(caller.Lookup("a"), 6);

    TVariableList more;
    more.Add("m", 2);
    // The merged item goes behind those of the caller and not directly behind p, just as if the
    // caller's items had been merged at the time of linking.
    call.Merge(more);
    std::vector<std::string> names;
    for (int i = 0; i < call.Count(); ++i) names.push_back(call.Items(i).Name);
    EXPECT_EQ(names, (std::vector<std::string>{"p", "a", "m"}));

    call.Clear();  // lets go of the list behind as well
    EXPECT_EQ(call.Count(), 0);
    // Clearing the front list drops the link and its own items; the caller's list keeps its one
    // item.
    EXPECT_EQ(caller.Count(), 1);
}

// A long list is looked up through an index, which follows every change.
TEST_F(RegistriesTest, ALongListAnswersAfterEveryChange) {
    TVariableList list;
    for (int i = 0; i < 40; ++i) list.Add(NumberedName('n', i), i);
    // Looks up once before the changes, so that an index made at this point has to take in the
    // items added below.
    EXPECT_EQ(list.Lookup(NumberedName('n', 39)), 39);
    list.Add(NumberedName('n', 39), 100);  // a second item of the name stays hidden
    list.Add("late", 7);
    EXPECT_EQ(list.Lookup(NumberedName('n', 39)), 39);
    EXPECT_EQ(list.Lookup("late"), 7);
    // The value changes through the item, without a call that tells the list. An index that kept
    // values instead of items would still answer 5.
    list.Items(5).Value = NoValue();
    EXPECT_EQ(MessageOf<EParsingError>([&] { list.Lookup(NumberedName('n', 5)); }), NotFound(NumberedName('n', 5)));

    list.Clear();
    for (int i = 0; i < 40; ++i) list.Add(NumberedName('m', i), -i);  // into the spares
    EXPECT_EQ(list.Lookup(NumberedName('m', 39)), -39);
    // The old names must be gone from the index as well, even though the list is again 40 items
    // long.
    EXPECT_EQ(MessageOf<EParsingError>([&] { list.Lookup("late"); }), NotFound("late"));
    TVariableList more;
    more.Add("merged", 3);
    list.Merge(more);
    EXPECT_EQ(list.Lookup("merged"), 3);
}

// ---- Function registry ----------------------------------------------------------------

TEST_F(RegistriesTest, FunctionNamesComeFromTheLine) {
    // The name is what stands before the first "=", cut again at the first "(" if there is one.
    // "pyth(x,y)=..." gives "pyth", and "=5" gives an empty name under which the line can still be
    // found.
    struct Row {
        std::string line;
        std::string name;
    };
    const std::vector<Row> rows = {
        {"pyth(x,y)=(x^2+y^2)^.5", "pyth"},
        {"f=x*2", "f"},
        {"g=sin(x)", "g"},  // the "(" after "=" plays no part
        {"h(x", "h"},       // no "=": the text before the first "("
        {"plain", "plain"},
        {"=5", ""},
    };
    for (const Row& row : rows) {
        engine.ClearFunctions();
        engine.AddFunction(row.line);
        std::string definition;
        engine.FunctionDefinition(row.name, definition);
        // Add keeps the line itself as the definition, unlike AddWithoutBlanks below.
        EXPECT_EQ(definition, row.line) << row.line;
    }
}

TEST_F(RegistriesTest, ALineAddedWithoutBlanksIsNamedAfterTheLineWithoutThem) {
    struct Row {
        // Blanks are taken out of the whole line before the name is read, so "h (x" is found under
        // "h" and not under "h " with a blank. The definition handed back is the shortened line,
        // too.
        std::string line;
        std::string name;
        std::string definition;
    };
    const std::vector<Row> rows = {
        {" child_count (a, b) = a*b ", "child_count", "child_count(a,b)=a*b"},
        {"f = x*2", "f", "f=x*2"},
        {"h (x", "h", "h(x"},
        {"pyth(x,y) = (x^2+y^2)^.5", "pyth", "pyth(x,y)=(x^2+y^2)^.5"},
    };
    for (const Row& row : rows) {
        engine.ClearFunctions();
        engine.AddFunctionWithoutBlanks(row.line);
        std::string definition;
        engine.FunctionDefinition(row.name, definition);
        EXPECT_EQ(definition, row.definition) << row.line;
    }
}

// A refilled list reuses its spares; after every refill it must answer as a
// list filled afresh with the same lines does.
TEST_F(RegistriesTest, ARefilledFunctionListAnswersAsAFreshOne) {
    struct TLine {
        // The same text can come with and without this flag in successive fills, and the stored
        // definitions then differ: "f(x) = x*2" against "f(x)=x*2". A spare recognised by its text
        // alone would give the wrong one.
        bool withoutBlanks;
        std::string text;
    };
    // Successive fills repeat the lines, swap them, change how one is added, and make the list
    // shorter and longer again, so that a spare meets both the line it held before and a different
    // one.
    const std::vector<std::vector<TLine>> fills = {
        {{true, "f(x) = x*2"}, {true, "g(y) = y"}},
        {{true, "f(x) = x*2"}, {true, "g(y) = y"}},
        {{true, "g(y) = y"}, {true, "f(x) = x*2"}},
        {{false, "f(x) = x*2"}, {true, "g(y) = y"}},
        {{true, "f(x) = x*2"}, {false, "g(y) = y"}},
        {{true, ""}, {true, "h = 1"}, {true, "f(x) = x*3"}},
        {{true, "f(x) = x*3"}},
        {{true, "f (x) = x"}, {true, "f(x)=x"}, {true, "g(y) = y"}},
        {{true, "f(x) = x*2"}, {true, "g(y) = y"}, {true, "h = 1"}},
    };
    TFunctionList kept;
    for (const std::vector<TLine>& fill : fills) {
        // Made anew for each fill, while kept lives through all of them and carries its spares
        // along.
        TFunctionList fresh;
        kept.Clear();
        for (const TLine& line : fill) {
            for (TFunctionList* list : {&kept, &fresh}) {
                if (line.withoutBlanks) {
                    list->AddWithoutBlanks(line.text);
                } else {
                    list->Add(line.text);
                }
            }
        }
        ASSERT_EQ(kept.Count(), fresh.Count());
        // Besides the three function names, this asks for one with a trailing blank and for the
        // empty name, which the fill with the empty line stores without a definition.
        for (const char* name : {"f", "g", "h", "f ", ""}) {
            const auto answer = [&](const TFunctionList& list) {
                try {
                    return list.Lookup(name);
                } catch (const EParsingError& error) {
                    return error.Message;
                }
            };
            EXPECT_EQ(answer(kept), answer(fresh)) << name << " after " << fill.front().text;
        }
    }
}

TEST_F(RegistriesTest, FunctionLookupTakesTheFirstOfEqualNames) {
    engine.AddFunction("f(x)=x");
    engine.AddFunction("f(y)=2*y");
    std::string definition;
    engine.FunctionDefinition("f", definition);
    EXPECT_EQ(definition, "f(x)=x");
    // The second definition is stored and not refused; it is merely hidden behind the first.
    EXPECT_EQ(engine.GlobalFunctions.Count(), 2);
}

TEST_F(RegistriesTest, AMissingFunctionFailsAndLeavesTheDefinitionEmpty) {
    engine.AddFunction("F(x)=x");
    engine.AddFunction("");  // an empty definition counts as none
    const std::vector<std::string> names = {"foo", "f", ""};
    for (const std::string& name : names) {
        // Starts with text in it, so the test shows that the output is emptied even when the call
        // ends in an exception. A caller cannot go on with the definition from an earlier call by
        // mistake.
        std::string definition = "left over";
        EXPECT_EQ(MessageOf<EParsingError>([&] { engine.FunctionDefinition(name, definition); }),
                  FormatMessage(msg::FunctionNotFound, name));
        EXPECT_EQ(definition, "");
    }
    // Fixes the wording itself, since the loop above builds its expectation from the same template
    // as the engine. The parentheses belong to the template, not to the name.
    EXPECT_EQ(FormatMessage(msg::FunctionNotFound, "foo"), "无法找到函数 foo() 的定义");
}

TEST_F(RegistriesTest, ClearEmptiesTheActiveRegistries) {
    engine.AddVariable("x", 1);
    engine.AddFunction("f=1");
    engine.ClearVariables();
    engine.ClearFunctions();
    EXPECT_EQ(engine.GlobalVariables.Count(), 0);
    EXPECT_EQ(engine.GlobalFunctions.Count(), 0);
}

// ---- Context ---------------------------------------------------------------------------

TEST_F(RegistriesTest, StartUpMakesTheEmptyGlobalsActive) {
    const TCVFManager context = engine.GetCVF();
    // The context holds pointers, so the comparison is of addresses: the active registries must be
    // the engine's own members and not equally empty lists elsewhere.
    EXPECT_EQ(context.Functions, &engine.GlobalFunctions);
    EXPECT_EQ(context.Variables, &engine.GlobalVariables);
    EXPECT_EQ(engine.DefaultCVF.Functions, &engine.GlobalFunctions);
    EXPECT_EQ(engine.DefaultCVF.Variables, &engine.GlobalVariables);
    EXPECT_EQ(engine.GlobalFunctions.Count(), 0);
    EXPECT_EQ(engine.GlobalVariables.Count(), 0);
}

TEST_F(RegistriesTest, SetCVFSwitchesTheRegistriesInForce) {
    TVariableList variables;
    TFunctionList functions;
    // The engine works on the caller's lists directly, which must therefore live as long as they
    // are in force.
    engine.SetCVF({&functions, &variables});
    engine.AddVariable("x", 1);
    engine.AddFunction("f=1");
    EXPECT_EQ(variables.Count(), 1);
    EXPECT_EQ(functions.Count(), 1);
    EXPECT_EQ(engine.GlobalVariables.Count(), 0);

    engine.ResetCVF();
    EXPECT_EQ(engine.GetCVF().Variables, &engine.GlobalVariables);
    // ResetCVF does not carry anything over: x stays in the local list, and the globals never
    // received it.
    EXPECT_EQ(MessageOf<EParsingError>([&] { engine.VariableValue("x"); }), NotFound("x"));
}

// Every routine that reaches a registry, each with a harmless argument.
std::vector<std::function<void()>> RegistryRoutines(TEngine& engine) {
    // The routines refer to the engine passed in and look at its context when they are called, so
    // they can be collected again after each change of context.
    return {
        [&] { engine.AddVariable("x", 1); },
        [&] { engine.VariableValue("x"); },
        [&] { engine.ClearVariables(); },
        [&] { engine.AddFunction("f=1"); },
        [&] {
            std::string definition;
            engine.FunctionDefinition("f", definition);
        },
        [&] { engine.ClearFunctions(); },
        [&] { engine.CheckCVF(); },
    };
}

TEST_F(RegistriesTest, EveryRegistryRoutineChecksTheFunctionManagerFirst) {
    TVariableList variables;
    TFunctionList functions;
    // The second row fixes the order: with both registries missing, the error names the function
    // manager. Routines that need just one registry are held to this too, so AddVariable fails
    // without a function manager, and AddFunction without a variable manager.
    const std::vector<std::pair<TCVFManager, std::string>> cases = {
        {{nullptr, &variables}, msg::NoFunctionManager},
        {{nullptr, nullptr}, msg::NoFunctionManager},
        {{&functions, nullptr}, msg::NoVariableManager},
    };
    for (const auto& [context, message] : cases) {
        engine.SetCVF(context);
        for (const auto& routine : RegistryRoutines(engine))
            EXPECT_EQ(MessageOf<ECVFMgmtError>(routine), message);
    }
    // Nothing was touched on the way.
    EXPECT_EQ(variables.Count(), 0);
    EXPECT_EQ(functions.Count(), 0);
}

// ---- Start-up and shut-down --------------------------------------------------------------

TEST(EngineLifecycleTest, EnginesShareNothing) {
    TEngine first;
    TEngine second;
    first.AddVariable("x", 1);
    first.AddFunction("f=1");
    first.DecimalSeparator = ',';
    first.Random.SetSeed(7);
    // Set after the first engine's seed. If the two shared a generator, the check at the end would
    // find 8 instead of 7.
    second.Random.SetSeed(8);
    EXPECT_EQ(second.GlobalVariables.Count(), 0);
    EXPECT_EQ(second.GlobalFunctions.Count(), 0);
    EXPECT_EQ(second.DecimalSeparator, '.');
    EXPECT_EQ(second.GetCVF().Variables, &second.GlobalVariables);
    EXPECT_EQ(first.GetCVF().Variables, &first.GlobalVariables);
    EXPECT_EQ(MessageOf<EParsingError>([&] { second.VariableValue("x"); }), NotFound("x"));
    EXPECT_EQ(first.Random.Seed(), 7u);
}

// What an engine keeps between calculations is its own: a new engine
// prepares the definitions afresh.
TEST(EngineLifecycleTest, ANewEngineKeepsNothingOfAnother) {
    {
        TEngine engine;
        // Fills slot 0 of the kept values. The second engine asks the same slot for a different
        // text, so a value left over from here would show as 1.5.
        EXPECT_EQ(engine.KeptLineValues.Value(0, "1.5", '.'), 1.5L);
        engine.AddFunction("f(x)=x");
        TFunction call{.CallText = "f(2)", .Definition = "f(x)=x"};
        EvaluateFunction(EngineScope(engine), call);
        EXPECT_EQ(call.Value, 2);
        // Evaluating the call has left a prepared form, found by the text of the definition.
        // Without this check, the null result for the second engine would prove nothing.
        EXPECT_NE(engine.CallMemory.FindPrepared("f(x)=x"), nullptr);
    }
    TEngine again;
    EXPECT_EQ(again.CallMemory.FindPrepared("f(x)=x"), nullptr);
    EXPECT_EQ(again.KeptLineValues.Value(0, "2.5", '.'), 2.5L);
}

TEST(EngineLifecycleTest, StartUpSeedsTheRandomGeneratorWithTheTimeOfDay) {
    using namespace std::chrono;
    const auto msOfDay = [&] {
        const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
        // Milliseconds since midnight UTC: 01:00 gives 3600000. The largest value is 86399999,
        // which fits 32 bits.
        return static_cast<std::uint32_t>(now.count() % (24LL * 60 * 60 * 1000));
    };
    // The engine is built between two readings of the clock, so its seed must lie between them,
    // ends included, since all three can fall in the same millisecond.
    const std::uint32_t before = msOfDay();
    TEngine engine;
    const std::uint32_t after = msOfDay();
    // At midnight the count drops from 86399999 to 0, which leaves no range to compare with.
    if (after < before) GTEST_SKIP() << "midnight passed during the test";
    EXPECT_GE(engine.Random.Seed(), before);
    EXPECT_LE(engine.Random.Seed(), after);
}

}  // namespace
}  // namespace pelnix
