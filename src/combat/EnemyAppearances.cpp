/*
 * Gives a spoken-style description of an enemy's looks for a given kind. The texts sit in one
 * constant table of kind and text pairs, which a check walks at compile time and the lookup walks
 * at run time; nothing here changes after the build. A new kind needs a row at its place in the
 * enum's order and a table count raised by one. Each text is written as several adjacent literals
 * that the compiler joins with nothing between them, so a piece must keep its trailing space or
 * two words run together.
 */
#include "combat/EnemyAppearances.hpp"

#include <array>
#include <utility>

namespace tarnix {
namespace {

// What each kind's picture shows, for players who hear the game rather than see it.
constexpr std::array<std::pair<EnemyType, std::string_view>, 27> appearances{{
    {EnemyType::imp,
     "A small, wiry creature no taller than a child stands hunched forward on bent legs. Its skin is a dull "
     "brick red, stretched tight over knobbly joints. Two short black horns curl back from its brow, and its "
     "narrow yellow eyes sit above a wide grin full of needle teeth. Its long arms end in clawed fingers, and a "
     "thin tail with a pointed tip flicks behind it. It wears nothing but a ragged loincloth of brown hide."},
    {EnemyType::giantToad,
     "A toad the size of a cart squats low on the ground, its wide belly pale cream and its back a mottled "
     "olive green covered in dark warts. Its bulging golden eyes sit high on a flat head, each with a black "
     "slit for a pupil. Its mouth stretches from one side of its face to the other, and a pink tongue hangs "
     "from one corner. Its thick front legs are splayed, and its webbed hind feet are folded, ready to leap. "
     "Its skin glistens with slime."},
    {EnemyType::goblin,
     "A short, stocky goblin with mottled green skin leans on a notched iron club. Its head is bald and "
     "lumpy, with long pointed ears that droop at the tips and a hooked nose above a crooked underbite. Its "
     "small red eyes are narrowed in suspicion. It wears a dented leather cap, a patched brown tunic tied at "
     "the waist with rope, and a pouch bulging with stolen coins. Its bare feet are broad and dirty, with "
     "thick yellow toenails."},
    {EnemyType::troll,
     "A hulking troll with grey-green, stone-like skin towers on thick, bowed legs. Its shoulders are broad "
     "and hunched, and its long arms hang almost to the ground, ending in huge knuckled fists. A heavy brow "
     "shadows its small dark eyes, and two chipped tusks jut up from its lower jaw. Moss and lichen grow in "
     "patches on its back. It wears a loincloth of stitched animal hides and carries a wooden club studded "
     "with rusty nails."},
    {EnemyType::thug,
     "A broad-shouldered man in his prime stands with his fists raised. His head is shaved, with a jagged "
     "scar running from his left eyebrow down to his jaw, and his nose has clearly been broken more than "
     "once. He scowls, showing a gap where a front tooth should be. He wears a sleeveless brown leather vest "
     "over a grubby shirt, dark trousers tucked into scuffed boots, and a knotted red cloth around one "
     "forearm. Brass knuckles glint on his right hand."},
    {EnemyType::treeOrc,
     "A towering orc whose skin looks like dark brown bark stands among the trees. Its arms are thick as "
     "branches, knotted and cracked, with twigs sprouting from the elbows. A crown of green leaves grows from "
     "its head, and its eyes glow amber in deep hollows above a wide mouth lined with splintered wooden "
     "teeth. Moss hangs from its chin like a beard. It wears no armour; its bark is its armour. In one hand "
     "it grips a heavy branch as a club."},
    {EnemyType::soldier,
     "A soldier in a steel helmet and a chain-mail shirt stands at attention. A blue tabard with a white "
     "tower emblem hangs over the mail, belted at the waist. His face is stern and clean-shaven, with tired "
     "grey eyes and a thin mouth set in a frown. He holds a tall spear upright in his right hand and a round "
     "wooden shield painted blue in his left. His legs are protected by leather greaves, and his boots are "
     "caked with mud from long marches."},
    {EnemyType::shark,
     "A great grey shark bursts from the water, its body long and torpedo-shaped. Its back is slate grey and "
     "its belly white, with a tall triangular fin rising from its spine and a crescent tail behind. Its "
     "small black eyes are cold and empty. Its jaws gape open, showing rows of jagged white teeth, several "
     "rows deep. Faint scars criss-cross its snout from old battles. Water streams from its gills and sprays "
     "around it in white foam."},
    {EnemyType::creeper,
     "A tall, thin shape drifts above the ground without legs, its lower half trailing into a pale blue "
     "mist. Its body is wrapped in tattered grey cloth that hangs like wet rags. It has no eyes: its face is "
     "a smooth, featureless oval of cold white skin with only a thin, downturned slit for a mouth. Two long, "
     "spindly arms reach forward, each ending in three frost-tipped fingers. Tiny crystals of ice cling to "
     "its shoulders."},
    {EnemyType::yeti,
     "A huge ape-like beast covered from head to toe in thick, shaggy white fur stands on two legs. Its face "
     "is bare and dark blue-grey, with a flat nose, a wide mouth showing two short fangs, and small, deep-set "
     "black eyes under a heavy brow. Its arms are enormous and long, with broad hands and black claws. Snow "
     "and ice cling to the fur of its shoulders and back. Its feet are wide and flat, sunk deep into the "
     "snow."},
    {EnemyType::snowGhoul,
     "A gaunt figure with pale, bluish-white skin floats a little above the snow. Its limbs are long and "
     "bony, and its ribs show through its chest. Its head is hairless, with sunken cheeks, lips drawn back "
     "from blackened teeth, and two glowing ice-blue eyes. Frost coats its fingertips and its long, cracked "
     "nails. A ragged grey shroud hangs from its shoulders and flutters in the wind, and a trail of icy mist "
     "follows it wherever it drifts."},
    {EnemyType::iceDeath,
     "A skeletal figure made of ice stands tall and still. Its bones are clear blue crystal, and a cold light "
     "shines from inside its hollow ribcage. Its skull has deep, empty eye sockets that glow a faint white, "
     "and a crown of icicles rises from its brow. A long, tattered cloak of frost-white cloth hangs from its "
     "shoulders. In its bony hands it holds a long scythe whose blade is a curved sheet of ice. Freezing mist "
     "curls around its feet."},
    {EnemyType::sandSnake,
     "A long, thick snake lies coiled on the sand, its head raised to strike. Its scales are sandy gold with "
     "dark brown diamond patterns running down its back, and its belly is pale yellow. Its head is broad and "
     "flat, with two slit-pupilled amber eyes and a forked black tongue flicking out. Its mouth is half open, "
     "showing two long curved fangs dripping with venom. Grains of sand cling to its scales, and its tail "
     "tip is buried in the dune."},
    {EnemyType::scorpion,
     "A scorpion the size of a horse stands on eight jointed legs. Its armoured shell is a dark, glossy "
     "amber, with ridged plates along its back. Two huge pincers reach forward, their edges serrated and "
     "their tips black. Its tail arches high over its body in segmented loops, ending in a swollen stinger "
     "with a drop of venom at the point. A cluster of small black eyes sits on the front of its flat head, "
     "and its mouthparts twitch."},
    {EnemyType::sandWarrior,
     "A muscular warrior with sun-darkened skin stands with his legs braced apart. His chest and arms are bare "
     "apart from leather straps and bronze armbands, and his body is covered in old scars. A single curved "
     "horn grows from the centre of his forehead, polished to a shine. His eyes are narrow and dark, his jaw "
     "square. He wears a wrap of sand-coloured cloth around his waist and sandals laced to the knee, and he "
     "holds a broad curved sword."},
    {EnemyType::desertZombie,
     "A shambling corpse with dry, cracked grey-brown skin staggers forward, one arm outstretched. Its flesh "
     "is shrunken tight against its bones, and sand spills from a tear in its side. Its head lolls to one "
     "side, with empty, clouded eyes, a gaping jaw and a few strands of brittle hair. Torn bandages and the "
     "rotten remains of a traveller's robe hang from its body. One foot is bare, and it drags the other leg "
     "behind it through the dust."},
    {EnemyType::lavaCritter,
     "A small, fast lizard-like creature crouches low on all fours. Its tough, leathery hide is charcoal "
     "black, split by thin glowing orange cracks like cooling lava. Its head is narrow and pointed, with two "
     "bright yellow eyes and a mouth full of tiny sharp teeth. Its legs are short and nimble, with hooked "
     "claws that leave scorch marks on the rock. A row of spines runs down its back to a long whip-like tail "
     "that trails sparks."},
    {EnemyType::lavaSlob,
     "A large, lumpy blob of molten rock sits sluggishly in a pool of lava. Its body is a dark, crusted red "
     "with a cracked black shell on top, and bright orange magma oozes from the gaps. Two small, lazy eyes "
     "peer out from the front of its body, half closed, above a wide, drooling mouth. Stubby arms poke out "
     "from its sides. Bubbles rise and pop on its surface, and wisps of smoke curl up from its back."},
    {EnemyType::lavaSwarmer,
     "An insect the size of a dog scuttles on six spiky legs. Its body is covered in overlapping plates of "
     "black volcanic rock, with bright orange light glowing between them. Its head bears two long antennae "
     "and a pair of snapping mandibles, and its many-faceted eyes shine red. A pair of thin, scorched wings "
     "is folded on its back. Embers drift from its joints as it moves, and its claws click against the hot "
     "stone."},
    {EnemyType::lavaCultist,
     "A figure in a long, hooded robe of deep crimson stands with its arms raised. The edges of the robe are "
     "singed black, and a sash of orange cloth is tied at the waist. Beneath the hood, the face is pale and "
     "thin, with wide, staring eyes that reflect firelight and a mouth open in chant. Strange symbols are "
     "painted in soot across the forehead. Its hands are bare and blistered, and glowing embers float "
     "between its fingers."},
    {EnemyType::demon,
     "A towering demon with deep red skin stands with its enormous bat-like wings spread wide behind it. Two "
     "thick horns curve up and back from its skull, and its eyes burn a fierce yellow above a snarling mouth "
     "of black fangs. Its chest and arms are heavily muscled, its hands ending in long black claws. Its legs "
     "bend backwards like a goat's and end in cloven hooves. A spiked tail lashes behind it, and smoke rises "
     "from its shoulders."},
    {EnemyType::snowQueen,
     "A tall, slender woman with skin as white as fresh snow stands proudly. Her long silver-white hair "
     "flows down her back, and a crown of sharp ice crystals sits on her head. Her eyes are a piercing pale "
     "blue, and her thin lips are tinted blue with cold. She wears a flowing gown of frosted white and light "
     "blue, with a high collar of ice and a long train that sweeps the snow. In one hand she holds a staff "
     "topped with a glowing blue crystal."},
    {EnemyType::sandLord,
     "A giant warrior in sand-coloured armour stands tall over the dunes. His armour is made of layered "
     "plates the colour of desert stone, edged with gold, and a long cape of deep orange cloth hangs from his "
     "shoulders. His helmet has a tall crest and a narrow slit through which two glowing amber eyes stare "
     "out. A thick dark beard spills from beneath it. He holds a huge curved sword in both hands, its blade "
     "planted in the sand before him."},
    {EnemyType::argus,
     "A strange, hulking giant with pale, greenish-grey skin looms forward. Its whole body is covered in eyes "
     "of every size: on its face, its chest, its arms and its legs, each with a different coloured iris and "
     "all of them turned towards you. Its head is bald and round, with one great eye in the middle of its "
     "forehead above a small, tight mouth. It wears only a belt of dark leather with a bronze buckle and "
     "carries a heavy knotted staff."},
    {EnemyType::dragon,
     "A huge dragon with scales of deep green and gold rears up on its hind legs. Its great leathery wings "
     "are spread wide, their membranes a darker green with tears along the edges. Its long neck ends in a "
     "horned head with glowing orange eyes, flared nostrils and jaws full of white teeth, with flames "
     "flickering at the corners of its mouth. Its chest is covered in pale gold plates. Its four legs end in "
     "black talons, and its spiked tail curls behind it."},
    {EnemyType::demonShark,
     "A monstrous shark many times larger than any other rises from a boiling sea. Its skin is a deep, "
     "blackened red, cracked with glowing seams of fire, and its belly is the colour of ash. Two curved horns "
     "sweep back from its head, and its eyes burn bright orange. Its gaping jaws hold rows of jagged, "
     "smouldering teeth. Its dorsal fin is tall and ragged, and its tail ends in a fan of living flame that "
     "hisses where it meets the waves. Steam rises all around it."},
    {EnemyType::dragonElite,
     "An enormous dragon with gleaming black scales edged in silver hovers on vast wings. The wings are a "
     "deep midnight blue, ribbed with silver bone and scarred from many battles. Its head is crowned with a "
     "ring of long, swept-back horns, and its eyes glow an icy white. Fire burns in its throat, lighting its "
     "teeth from within. Its chest is armoured with thick silver plates, old wounds criss-cross its flanks, "
     "and its long tail ends in a heavy, blade-like spike."},
}};

// Every kind but none and proceduralEnemy, once each, in case order.
constexpr bool appearancesInCaseOrder()
{
    // Starting at 0 makes the first row need a value of at least 1, so a kind with value 0 is
    // refused in any row. This also catches a count that is larger than the number of rows: the
    // array fills the places left over with zeroed pairs, and their kind of value 0 fails the test
    // below. With 26 rows written and the count still 27, the last pair is such a filler and the
    // build stops. Too many rows for the count is already an error of the array itself.
    int previous = 0;
    // Only the kind is judged. The text is bound because the pair is taken apart whole, but
    // nothing reads it, so a description put under the wrong kind, or an empty one, still passes
    // and has to be caught by reading the table.
    for (const auto& [kind, text] : appearances) {
        // A scoped enum doesn't turn into a number by itself, hence the cast. The value is the
        // kind's place in the enum as declared, so moving a case there can break the order here
        // although no row was touched.
        const int position = static_cast<int>(kind);
        // Equality counts as a failure too, which is what rules out duplicates. If two
        // neighbouring rows have the values 4 and 5, then 4 passes against a lower previous value
        // and 5 passes against 4. Swapped, 5 passes first and 4 <= 5 fails; with 5 written twice,
        // 5 <= 5 fails. The kind proceduralEnemy is named apart because the order test would let
        // it through wherever its value fitted the sequence. It stands for enemies put together
        // from body parts, so no single description could fit it.
        if (position <= previous || kind == EnemyType::proceduralEnemy) return false;
        // Each row is compared only with the one before it. That is enough for the whole table,
        // because a value above its predecessor is also above all the earlier ones. Gaps are
        // accepted: a step from 4 to 6 passes just as one from 4 to 5 does, so a kind left out
        // together with a lowered count isn't noticed here.
        previous = position;
    }
    // Getting this far means that the values rise strictly through the whole table. No kind can
    // then appear twice, so the first match that appearanceOf finds is also the only one.
    return true;
}
// Runs the check during the build, so a misplaced, doubled or zeroed row stops compilation with
// this message and never reaches a player. For that the table and the function must both stay
// constexpr, and the assertion has to come after them. The lookup itself would find its row in any
// order, as it compares kind by kind; the order is kept so that the table can be read against the
// enum and so that one pass is enough to find duplicates.
static_assert(appearancesInCaseOrder(), "the appearances must list the kinds in case order");

}

// Returns a view of a string literal, not a copy of the text. Literals last as long as the
// program, so a caller may keep the view without owning anything. That holds only while the table
// stores literals; views of strings built at run time would need an owner that outlives every
// caller.
std::string_view appearanceOf(EnemyType type)
{
    // A plain walk from the top: imp is found at the first row, creeper at the ninth and
    // dragonElite at the last, the twenty-seventh. With so few rows there is no need for an index.
    // Don't replace the walk by using the enum value as a position, since the check allows gaps
    // and the first row's value is at least 1 while its position is 0.
    for (const auto& [kind, text] : appearances) {
        // Copies only the view, a pointer and a length, so the result doesn't depend on the loop's
        // references.
        if (kind == type) return text;
    }
    // Reached for none, for proceduralEnemy and for any kind without a row. The answer is an empty
    // view and not an error, so a caller that shows or speaks the text should ask empty() first.
    // Its data() is a null pointer, unlike that of a found text, so build a string from the view
    // itself and not from data().
    return {};
}

}
