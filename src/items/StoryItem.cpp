/*
 * Holds the text of every story scroll and hands it out by type. A StoryItem stores only its type
 * and count here, and storyText builds the wording anew on each call, so an edited text also shows
 * on scrolls that already exist. Names such as Queen Uvel or the Seal are written out in each
 * literal; only the realm's name is looked up.
 */
#include "items/StoryItem.hpp"

#include "world/MapType.hpp"

namespace tarnix {
namespace {

// Returns a finished string by value. Neighbouring literals are joined by the compiler before any
// + is applied, so each piece has to carry its own space at the join. Every + needs a std::string
// on one side, which realm or the result so far provides.
std::string textOf(StoryItemType type)
{
    // Fixed to map1, so the scrolls name the first realm wherever the player is. It is looked up
    // before the switch although only stories 1, 4, 15, 16, 17, 19 and 20 use it.
    const std::string realm = realmName(MapType::map1);
    using S = StoryItemType;
    // There is no default, which lets compilers that check enum switches warn when a new story
    // type has no text.
    switch (type) {
    // The one text with a paragraph break; whatever displays it has to cope with the two newlines.
    case S::story1:
        return "You wake on cold grass with no memory of who you are or how you came to " + realm +
               ". In your hand is this scroll, and nothing else.\n\nWhoever you were, you are free now. Eat, "
               "drink and rest when you must. Explore the seas, the grasslands, the snowy peaks and the "
               "deserts, and the answers may find you before you find them.";
    // Stories 2, 5, 7 and 8 follow the same orphanage as it closes, may reopen, reopens and burns
    // down. A change to one of them has to fit the others.
    case S::story2:
        return "The orphanage closed its doors today. The matron said there was no more money. I slept in a "
               "doorway and my stomach would not stop aching. Tomorrow my friend says he will steal bread for "
               "us both. I told him not to, but I hope he does.";
    case S::story3:
        return "By order of the town guard: flashes of light have been seen over the hills to the north-west. "
               "Patrols have been reinforced. Do not travel alone after dark and report anything strange to the "
               "watch.";
    // The Seal named here returns in stories 11, 24 and 27, so renaming it means editing all four.
    case S::story4:
        return "In the first age the Divine walked among the people of " + realm +
               ". Before they left, they gave the Magiers a gift: the Seal of the Stars. With it the Magiers "
               "bound the Fallens beneath the earth, and for as long as the Seal holds, the Fallens stay "
               "trapped.";
    case S::story5:
        return "They say Queen Uvel is winning the war. Travellers at the well talk of nothing else. If the "
               "fighting ends, maybe the orphanage will open again.";
    case S::story6:
        return "Queen Uvel's army marched through the town today, banners and all. One of her knights stopped "
               "by the doorway where we sleep and gave us a loaf each and a bowl of stew. He did not ask our "
               "names. I will never forget his.";
    case S::story7:
        return "The orphanage has reopened, paid for by the Queen. We have beds again. I have decided: when I "
               "am old enough I will train as a soldier, like the knight who fed us.";
    case S::story8:
        return "The Queen has disappeared. Nobody knows where she went. Without her the guards left, and last "
               "night looters came and burned the orphanage to the ground. We are back on the streets.";
    case S::story9:
        return "My friend is dead. He was caught stealing medicine for one of the little ones, and they did "
               "not even give him a trial.";
    case S::story10:
        return "I am alone now. No one helped us when we needed it. If I had power, nobody could take anything "
               "from me again. I would make them pay, every one of them.";
    case S::story11:
        return "By order of the village council: monsters east of the village have become relentless. Farms "
               "have been abandoned. The church fears that the Seal is weakening and asks all to pray.";
    case S::story12:
        return "I found a dagger in the sewers today, wrapped in black cloth. I should have left it there. "
               "Even now, hidden under my blanket, it seems to whisper to me, calling me to pick it up.";
    case S::story13:
        return "Someone is hunting the militia at night. Three of them were found this week. I know who it "
               "is. I will not stop until I have killed them all.";
    case S::story14:
        return "Power. Give me power, and I will give you vengeance.";
    // Queen Uvel's name also stands in stories 5, 6, 17 and 23, and nothing but the spelling links
    // them.
    case S::story15:
        return "Uvel was born the youngest daughter of a minor lord of " + realm +
               ", and no one expected her to rule. She learned the sword before she learned to write. When the "
               "Later Wars began she gathered the first wave of soldiers herself and rode at their head, and "
               "the small kingdoms fell to her one after another.";
    // The Dark Period ends here where the Later Wars begin, and story 17 takes up the account at
    // that point.
    case S::story16:
        return "200 years ago, " + realm +
               " was a land of a hundred small kingdoms, each at war with its neighbours. Lords plundered one "
               "another's farms, roads were unsafe and the people starved. This was the Dark Period, and it "
               "lasted until the Later Wars.";
    case S::story17:
        return "The Later Wars began when Queen Uvel set out to unify " + realm +
               " under one crown. Kingdom after kingdom joined her or fell. Peace seemed close, until the "
               "Queen vanished without a word, and the realm she had built broke apart again.";
    case S::story18:
        return "By order of the town guard: there have been monster accidents in the north-east of the snow "
               "lands. Travellers are advised to stay on the roads and not to go out alone.";
    // Uses the realm's name twice. The literal before each use ends in a space, and the one after
    // brings its own full stop or space, so the name itself must come without either.
    case S::story19:
        return "Three thousand years ago the Divine War was fought across " + realm +
               ". Heroes of every people stood beside the Divine against the Fallens, and many of them never "
               "came home. The scars of that war can still be found all over " +
               realm + " today.";
    case S::story20:
        return "The Divine Wars left behind artefacts of great power, scattered across " + realm +
               ". Some heal, some destroy, and some grant their owners strength beyond any mortal. The church "
               "has tried to gather them for centuries, but many are still lost.";
    // The Sword of Mercy appears here and in stories 22 and 28; story 22 explains the curse that
    // the two letters describe.
    case S::story21:
        return "I should never have taken the Sword of Mercy. I thought it would protect my people. Instead it "
               "froze my heart along with my lands. If anyone finds this letter, do not look for the sword.";
    case S::story22:
        return "Legend tells of twin swords forged in the Divine War: the Sword of Wisdom and the Sword of "
               "Mercy. Held together they are said to be unbeatable. Held apart, each slowly takes its bearer.";
    case S::story23:
        return "Knight Lio was Queen Uvel's closest friend and her protector. He fought beside her in every "
               "battle of the Later Wars. When she disappeared, he disappeared too.";
    case S::story24:
        return "The Magiers are the church's sacred wizards, chosen young and trained for a lifetime. It was "
               "the Magiers who first used the Seal of the Stars, and it is they who guard it still.";
    case S::story25:
        return "Those who use the artefacts of the Divine Wars for too long are changed by them. First they "
               "grow proud, then cruel, and in the end they lose their minds entirely. The church calls it the "
               "Mad Corruption.";
    case S::story26:
        return "By order of the town guard: there have been accidents east of Skull Castle. The guard can no "
               "longer patrol those roads. Travel at your own risk.";
    case S::story27:
        return "The Fallens are neither mortal nor divine. Cursed in the first age for their betrayal, they "
               "can never die and never rest. They wait beneath the Seal for the day it breaks.";
    case S::story28:
        return "I believed I could master the Sword of Mercy. I was wrong. Its curse has taken my lands, my "
               "people and my name, and left only sand. Let my pride be a warning to whoever comes next.";
    }
    // Reached only by a value that matches no case, such as a number cast to the enum. It gives
    // empty text where running off the end of the function would be undefined.
    return "";
}

}

StoryItem::StoryItem(StoryItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

// The text of this scroll, whatever its count; empty when the stack has no type.
std::string StoryItem::storyText() const
{
    // The check has to come before the dereference, because reading an empty optional is
    // undefined. The empty literal is converted to std::string to match the other branch.
    return storedType ? textOf(*storedType) : "";
}

}
