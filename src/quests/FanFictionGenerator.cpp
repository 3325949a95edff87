/*
 * Holds the texts of the library's stories and poems as constants and hands them out as a list of
 * works, each a list of chapters. The texts, the author names and the titles meet only in
 * allFiction, so a text that is not listed there is not part of the result. Reading order comes
 * wholly from the position in those nested lists, not from the numbers in the titles. Later
 * chapters lean on events and names from earlier ones, so an edit to one text can call for an edit
 * to another. Nothing here changes at run time, and each call gives an equal, separate result.
 */
#include "quests/FanFictionGenerator.hpp"

namespace tarnix {
namespace {

// The chapters as their authors wrote them: paragraphs, and in the poems stanzas, parted by
// blank lines.

constexpr const char* emeraldsAndObsidian1 = R"story(The sand of Everwarn does not care who you are. That was the first thing I learned when I rode out of the last village with a full flask, a sack of cactus fruit and a boar called Bristle who had opinions about everything.

Bristle was a Desert Boar, bought with most of my silver from a trader who swore the beast had never bitten anyone. That was true, as far as it went. Bristle did not bite. Bristle leaned. He leaned on fences, on market stalls, on me while I slept, and once, memorably, on a sleeping guard who woke up and chased us halfway to the dunes. But he could walk all day in heat that would stop a horse, and he could smell water under a hand's depth of sand, and in the desert those two things are worth more than good manners.

I had come south for obsidian. Everyone who has fought anything bigger than a wolf knows the name. Obsidian edges do not chip and do not dull, and they bite through scale as easily as through cloth. The smiths in the north pay well for it and the fighters pay better. I had heard there were fields of black glass somewhere past the great dunes, where a fire mountain had bled into the sand long ago and then gone quiet. Nobody I asked had been there, which should have told me something.

The first day was easy. The dunes were low and the wind was at our backs. I walked beside Bristle in the mornings and rode in the afternoons, when the sand grew too hot for my boots. We passed a caravan of salt traders heading the other way, who looked at my single boar and my single flask and laughed, not unkindly. One of them, an old woman with a scarf wound three times around her head, pressed a bottle of aloe vera juice into my hands. "For when the sun gets into your skull," she said. "It will. They always think it won't."

The second day the sun got into my skull.

I do not remember all of it. I remember the dunes growing taller, so that we walked in their shadows for a while and then climbed out into the white glare again. I remember Bristle stopping and refusing to move, and me shouting at him, and him leaning on me until I sat down in the sand. I remember drinking the old woman's juice and feeling it go through me like cool rain. And I remember waking in the evening with my head in Bristle's shadow and the boar snoring, having dug us both a hollow in the side of a dune where the sand was cool.

After that I listened to Bristle.

We travelled at dawn and at dusk and rested through the worst of the day. When he turned aside, I turned with him. When he stopped and pawed at the ground, I dug, and more often than not there was damp sand a little way down, and sometimes a seep of water that I could catch in the flask a mouthful at a time. I learned to eat cactus fruit without getting spines in my tongue, mostly. I learned that a shrub which looks dead can have roots full of water. I learned that the desert at night is cold enough to make your teeth ache, and that a boar makes a warm, if smelly, pillow.

On the fourth day the wind changed.

I felt it before I saw it: a hot breath on the back of my neck, and a hiss along the tops of the dunes as the sand began to move. Bristle felt it too. He stopped, lifted his snout, and then, without waiting for me, turned and trotted down into the hollow between two dunes and lay flat against the leeward slope with his eyes screwed shut. I had heard about the sandstorms of Everwarn. I had not believed half of it. I lay down beside him, pulled my cloak over both our heads, and believed all of it within the hour.

There is no describing the sound of a real sandstorm. It is not like rain, or like wind in trees. It is more like standing inside a great drum while a thousand hands play on it, and under the drumming there is a long, low moan that seems to come from the ground itself. The sand found its way under the cloak, into my collar, into my boots, into my ears. I breathed through a wet rag and counted my heartbeats and tried not to think about how deep the sand was getting on top of us.

When it ended, it ended all at once. The drumming stopped, the moan faded, and there was a silence so complete that I could hear Bristle's breath whistling through his teeth. I pushed the cloak back and found that the world had changed shape. The dune we had sheltered behind had moved a good twenty paces west. The dune beyond it was gone entirely. In its place, shining in the late sun as if someone had polished it for us, was a long black line on the horizon.

On the fifth day we reached it.

It came up out of the sand like the spine of some enormous buried animal, a ridge of black glass running east as far as I could see. Where the wind had scoured it, it shone; where the sand still lay on it, it was dull and grey. I slid down from Bristle's back and walked up to it and put my hand on it, and it was warm, warmer than the sand around it, as if something deep below still remembered being fire.

I spent the whole afternoon with my pickaxe, and I do not think I have ever been happier. Obsidian is hard to work. It does not break where you want it to; it breaks where it wants to, in curved, sharp shells that will open your hand if you are careless. I was careless twice. But by evening I had a sack of good pieces, each as long as my forearm, and I sat on the ridge with the sun going down red behind me and thought about the blades they would make.

That was when I heard the sound.

It was not loud. It was a kind of whistle, high and thin, coming from somewhere further along the ridge. At first I thought it was the wind in the glass. Then it came again, and there was something in it that made Bristle lift his head and grunt, and I knew it was alive.

I should have packed up and left. Every tale I had ever heard about the desert said the same thing: if you hear something you do not understand, walk the other way. But I had a sack of obsidian and a good pickaxe and the foolish confidence of someone who has just had a very good day. So I picked up my sword, told Bristle to stay, which he ignored, and went to look.

Half a mile along the ridge, the glass had cracked open into a long, shallow cave. The whistle came from inside. I crept to the edge and looked down, and in the last of the light I saw eyes.

They were green. Not the green of leaves or grass, but the hard, deep green of cut stones, the kind the jewellers in the towns keep behind glass. They were set in a long, narrow head covered in small scales, and the head belonged to a body about the size of a large dog, with two folded wings and a tail wrapped around it. It was a dragon. A very young one, and a very thin one, lying on the black glass with one wing held out at a bad angle.

I have fought dragons since. I have seen the great one that roams the map, the one the whole realm fears, and I have run from it more times than I will admit here. But I had never been as close to one as I was that evening, and I had never seen one that was hurt.

It saw me at the same moment I saw it. It did not roar. It did not try to fly. It just looked at me with those green eyes and whistled again, very quietly, and then it put its head down on the glass and closed its eyes, as if it had decided that whatever I was going to do, it was too tired to stop me.

I stood there for a long time with my sword in my hand.

Then Bristle, who had not stayed, came up behind me and leaned on me, and I nearly fell into the cave. I sat down hard on the edge instead, and the dragon opened one eye and looked at the boar, and the boar looked at the dragon, and I swear that something passed between them that I was not part of.

I put my sword away.

It took me most of the night to get close enough to see the wing. The dragon let me come a little nearer, then a little nearer, and whenever I moved too fast it hissed and I had to start again. I talked to it the whole time. I told it about the village I grew up in, and about the salt traders, and about Bristle leaning on the guard. I do not know whether it understood a word, but it listened, and by the time the stars were fading it let me put my hand on its neck.

The wing was not broken, as I had feared. A long splinter of obsidian had gone through the thin skin between two of the bones and lodged there, and every time the dragon tried to fold the wing, the glass cut it again. I do not know how long it had been lying there. Long enough to grow thin.

I pulled the splinter out with my fingers wrapped in a strip of my shirt. The dragon screamed, one short, terrible sound that rang off the walls of the cave, and then lay panting while I washed the wound with the last of my water and bound it as well as I could. Then I sat back against the glass with an empty flask in my lap and realised that I had just given away the water that was meant to get me back across the dunes.

Bristle found a seep the next morning, a little way back along the ridge. He always did.

We stayed by the cave for eight days. I went out in the mornings with my bow and came back with whatever I could find: lizards, mostly, and once a big desert bird that tasted like old boots. The dragon ate everything I brought and looked at me for more. It grew less thin. The wound closed, slowly, into a pale green scar. On the sixth day it stretched both wings out to their full width for the first time, and I saw that they were the same deep green as its eyes, and that when the sun came through them they glowed.

"Emerald," I said. It seemed obvious.

The dragon looked at me as if it had known its own name all along and was only surprised that it had taken me so long.

On the eighth day Emerald flew.

It was not graceful. There was a good deal of flapping, and a good deal of falling off the ridge and landing in a heap in the sand, and Bristle laughed at it, or made the noise that boars make that I have always taken for laughing. But by the afternoon Emerald was circling above the obsidian, high and easy, and I stood on the ridge with my neck aching from looking up and felt something I had no word for.

I thought that would be the end. I thought the dragon would turn into the sun and fly away to wherever young dragons go, and that I would load my sack of obsidian onto Bristle and walk home and tell nobody, because nobody would believe me.

Instead, Emerald came down and landed beside me, folded those green wings, and put its head under my hand.

I did walk home, in the end. Bristle carried the obsidian and I carried the water, and Emerald flew above us in long, lazy circles, sometimes dropping down to walk beside us in the evenings when the sand cooled. The salt traders' village came into sight on the twelfth day. The old woman with the scarf was sitting outside her door, and when she saw what was following me across the dunes she put down her cup very carefully and did not say anything at all.

I sold half the obsidian to the smith and had a sword made from the rest. It is black and it is sharp and it has never once chipped. But I do not think about the sword very often. When I think about that journey, I think about green eyes in a glass cave, and a boar who leaned on me at exactly the right moment.

That was how I met Emerald. The rest of it, the lakes and the pearls and the snow, came after.)story";

// The raw string form lets the dialogue keep its quotation marks unescaped; the text ends at the
// first closing parenthesis followed by the word story and a quotation mark, so that sequence must
// not occur inside. The text starts right after the opening parenthesis and stops right before the
// closing one, which avoids a stray line break at either end. Each paragraph is one long source
// line, since a line break inside it would become part of the content. Indenting the lines to
// match the code would likewise add spaces to the story.
constexpr const char* emeraldsAndObsidian2 = R"story(The first time I flew on Emerald's back, I was sick over the side.

I would like to say it was the height, or the speed, or the way the ground tilted whenever Emerald leaned into a turn. It was all of those things. But mostly it was that I had eaten a whole plate of the smith's wife's spiced meat before we left, because I was nervous, and spiced meat and flying do not belong together. Emerald did not seem to mind. Bristle, watching from the ground, made the laughing noise again.

By the end of that summer Emerald had grown to the size of a cart horse and could carry me and a full pack from sunrise to sunset without tiring. Bristle stayed behind with the smith's wife, who fed him far too much and called him her little prince. I visited whenever I passed through. He leaned on me every time, harder than before, which I chose to take as forgiveness.

We went north-east, because that was where the lakes were.

In the desert, water is the thing everybody thinks about and nobody has enough of. I had learned that lesson with a dry throat and a boar's help, and I did not mean to learn it again. The traders told me that far to the north-east, beyond the grasslands and the forests, there was country so full of lakes that a traveller could not walk a morning without getting wet feet. The water was clear and cold, they said, and in the deepest lakes lived mussels that grew pearls as big as a thumbnail. The jewellers in the towns bought them, and so did the alchemists, who ground them to powder for reasons they would not explain.

Water and pearls. It sounded like the opposite of the desert, and after the summer I had had, the opposite of the desert sounded like a fine place to be.

Seeing the realm from above is something I will never grow used to. From the ground, the world is a place of roads and walls and hills that block the view. From Emerald's back it is a map, laid out in squares of colour: the yellow of the sand giving way to the brown of the scrub, then the green of the grassland, then the darker green of the forests, with rivers threading silver between them. I saw villages no bigger than my hand, and castles no bigger than a die, and once, far off to the west, a plume of smoke that moved against the wind, and that I think was the great dragon hunting. Emerald saw it too, and flew lower and faster for a while, and neither of us said anything about it.

We reached the lakes on the third day.

The traders had not lied. The land there was more water than ground, a broken mirror of lakes and pools and little streams, with the snowy mountains of the north standing white behind it all. Emerald came down on a shingle beach beside the largest lake and drank for so long that I began to worry about the fish. Then it waded in up to its chest, gave a long sigh that sent ripples across half the lake, and lay down in the shallows with only its head above the water, looking happier than I had ever seen it.

I filled every flask I had. Then I filled the two small barrels I had bought for the journey, and then I sat on the shingle and drank until my stomach sloshed, because I could.

There was a village of pearl divers on the far shore. They were wary of us at first, which was fair: a dragon lying in your lake is not something most people want to see in the morning. But the headwoman, a broad, weathered diver with a voice like a crow, came round the lake in a little boat to look at us, and after she had looked at Emerald for a while and Emerald had looked back, she decided we were harmless. "Or harmless enough," she said. "Your beast has not eaten anyone yet. That is more than I can say for some of the fishermen."

She taught me to dive.

It is harder than it looks. The lake water was so cold that the first time I went under, I came straight back up gasping, and the divers on the shore laughed until they had to sit down. You learn to breathe slowly before you go, to let the cold in rather than fighting it, to pull yourself down along a weighted rope instead of swimming. At the bottom, in the green half-dark, the mussels sit in beds among the stones, and you feel for the old ones, the big ones, with their shells crusted and heavy. You pry them loose with a flat knife and put them in a net at your belt and pull yourself back up the rope before your chest starts to burn.

Most mussels hold nothing. One in fifty holds a pearl, and most of those are small and grey and only good for the alchemists. But every so often you open a shell and there it is, lying in the flesh like a drop of moonlight, and for a moment you forget how cold you are.

My first pearl came on the fourth day. I had nearly given up on it. My fingers were white and stupid with cold, and I fumbled the knife so badly that the shell slipped out of my hand and I had to chase it across the stones. When I finally got it open on the shore, there was the pearl, no bigger than a lentil and not quite round, with a faint pink blush on one side. The divers crowded round to see it and told me it was worthless, and then told me to keep it anyway, because a diver always keeps the first one. I have it still, on a string around my neck.

I dived for eleven days. Emerald helped in its own way. It discovered that if it swam slowly along the lake bottom with its wings folded, it could stir up the silt and uncover mussel beds the divers had never found, and after the second day the divers followed it about in their boats and dived wherever it surfaced. The headwoman said it was the best season the village had had in twenty years. She gave me a fair share of everything we found, and then a little more, and then she took me aside.

"You are going north," she said. It was not a question. She had seen me looking at the mountains.

I admitted that I had been thinking about it.

"Then you will want ice crystals," she said. "Everyone who goes north wants them. They are worth more than pearls, in the right places. And you will want to know about the queen."

I asked her which queen.

She looked at me as if I were very young. "There is only one queen up there," she said. "She sits in her castle in the snow and the cold comes out of her like breath. Once, Damerel was a kingdom like any other, with farms and markets and children playing in the streets. Now it is hers, and it is winter all year round. People who go looking for her crystals come back with frostbite, if they come back at all."

She pressed something into my hand. It was a pearl, the biggest I had seen, and not white but faintly, impossibly green.

"For your beast," she said. "For luck. You will need it."

That night I lay on the shingle beside Emerald with the pearl in my fist and the mountains shining white under the moon, and I thought about cold, and queens, and ice that was worth more than pearls. Emerald breathed slowly beside me, warm as a hearth. I was not sure whether a desert dragon would even survive the snow.

In the morning, when I asked, Emerald looked at the mountains for a long time. Then it lowered its wing for me to climb up.)story";

// Depends on both chapters before it. The black sword used against the wolves and the queen is the
// one forged at the end of the first, and the advice about crystals, the warning about the wind
// and the green pearl come from the headwoman and the divers of the second. The closing paragraph
// names the book and explains its title, so renaming the work in allFiction would leave that
// paragraph speaking of a title the reader no longer sees.
constexpr const char* emeraldsAndObsidian3 = R"story(The cold began long before the snow did.

We flew north from the lakes in the grey of the morning, and for the first hour the land below was still green, with streams running full and fast from the mountains. Then the green turned brown, and the brown turned grey, and the streams grew thin and white at the edges where the ice was creeping in. By noon there was frost on the trees. By the middle of the afternoon, the first flakes were drifting past Emerald's wings, and I had put on every piece of clothing I owned and was still shaking.

Emerald did not like it. I could feel the dragon's back stiffen under me, and its wingbeats grew short and hard, as if the air itself had thickened. When we stopped in the evening, in the shelter of a fir wood at the foot of the first mountain, it curled up so tightly that its nose touched its tail, and it did not want to eat.

I built a fire. It took me a long time, because the wood was damp and my fingers were numb, and when at last the flames caught I sat as close to them as I dared and held out my hands. Emerald watched me. Then, very slowly, it uncurled, stretched its long neck towards the fire, and breathed on it.

I had never seen Emerald breathe fire. I had half believed it could not, that it was some other kind of dragon, a desert kind that had forgotten how. But that night a long tongue of green-gold flame rolled out over the fire and set the whole heap of damp wood roaring, and the heat came off it in a wave that melted the snow for ten paces round. Emerald lay down beside the blaze with its eyes half closed, and steam rose off its scales, and I do not think I have ever seen a creature look so pleased with itself.

After that we had no trouble with fires.

In the morning we went on up the mountain on foot. The wind at the top was too strong for flying, the divers had warned me, and I had seen for myself how the cold made Emerald's wings stiff. So we walked, the dragon ahead breaking the trail with its chest, me behind in its footprints, our breath smoking in the air. It was slow going. The snow was knee-deep in the hollows and there were places where the wind had scoured the rock bare and glazed it with ice, so that I crawled across on hands and knees while Emerald dug its claws in and waited for me.

On the second day we came over a ridge and saw the snow fields of Damerel spread out below us.

I had expected something grim, a grey wasteland like the pictures in the old books. Instead it was beautiful. The snow lay smooth and unbroken as far as I could see, pale blue in the shadows and blinding white in the sun, and here and there it rose into soft hills and fell away into hollows filled with blue light. In the distance, small as a toy, stood a castle. Its towers were white, not with snow but with ice, and the sun caught them and broke into colours, so that the whole castle seemed to burn without heat.

"That is her," I said. Emerald's tail twitched.

The ice crystals were easier to find than I had feared. The headwoman had told me to look where the wind had cut the snow away and left the old ice bare, and to look for the places where the ice was blue rather than white. There, she said, if you broke through the surface, you would find the crystals growing in the dark underneath, like flowers in a cellar.

She was right. The first time my pickaxe broke through, a little window opened in the ice, and through it I saw them: long, clear needles, bundled together like sheaves of wheat, each one glowing faintly with its own cold light. When I reached in and broke one off, it rang like a struck glass, and the note hung in the air for a long time afterwards. It was so cold that it burned my fingers through my glove. I wrapped it in wool and put it in my pack, and then I broke off another, and another, and I did not stop until my pack was heavy and the sun was going down.

That was when I noticed the wolves.

They stood in a loose ring on the snow around us, perhaps a dozen of them, and at first I thought they were ordinary grey wolves, the kind you meet in any northern forest. Then one of them moved, and I saw that it was not grey but clear, like the ice, and that I could see the snow through its body. Its eyes were two blue sparks. When it opened its mouth, there was no breath, only a thin frost that drifted out between its teeth and settled on the snow.

"Emerald," I said, very quietly.

The dragon was already turning. The ice wolves came in all at once, silently, from every side. I got my sword out in time to meet the first one, and the black obsidian blade went through its shoulder with a sound like breaking glass, and it shattered into pieces that skittered away across the snow. Then the second one hit me from behind and I went down with its teeth in my cloak and its cold seeping through my clothes like water.

Emerald breathed.

I had seen the fire in the wood the night before. This was different. The flame came out of the dragon in a long, roaring sheet, green at the heart and gold at the edges, and where it touched the wolves they simply stopped being there. There was a great hiss and a cloud of steam that blinded me, and when it cleared, the snow around us had melted down to the bare black rock, and the wolves were gone, and there was only a ring of puddles, already freezing again at the edges.

The wolf that had been on my back was gone too. I had not even felt the heat. I lay on the wet rock and looked up at Emerald, and Emerald looked down at me, its sides heaving, little flames still flickering at the corners of its mouth.

"Thank you," I said.

Emerald sneezed, and set my hood on fire.

We did not go back down the mountain. I think I had known, from the moment the headwoman told me about the queen, that I would not. The crystals were the reason I had come, but they were not the reason I stayed. It was the castle, burning with its cold colours on the horizon, and the thought of the people of Damerel who had once had farms and markets and children playing in the streets.

It took us three more days to reach the castle. We saw no more wolves, but we saw other things. We saw a village buried up to its rooftops, with the chimneys sticking out of the snow like gravestones. We saw a frozen river with fish caught in the ice, their mouths open, their eyes still bright. We saw a farmer's cart in the middle of a field, the horse still standing in the traces, white and hard as marble. I did not look at it for long.

On the third evening we came to the gates.

They were open. I do not know what I had expected, a portcullis, guards, some great lock of ice, but the gates stood wide, and through them I could see a courtyard of smooth blue ice and, beyond it, the doors of the great hall, also open, also waiting.

"She knows we are here," I said. Emerald growled, low in its chest, a sound I had never heard it make before.

We went in.

The hall was enormous, far bigger than the castle had looked from outside, and it was full of light. It came from everywhere and nowhere: from the walls, which were made of ice so clear that I could see the snow fields through them; from the pillars, which were single crystals as thick as old trees; from the floor, which glowed beneath our feet. And at the far end of the hall, on a throne that seemed to have grown up out of the floor like a frozen fountain, sat the queen.

I will not try to describe her face. I have tried, in the years since, and every time I write it down it comes out wrong. She was tall, and pale, and very still, and her hair fell around her like snow falling on a windless night. Across her knees lay a sword, a long, plain sword with a white hilt, and it was the only thing in the whole hall that did not shine.

"You have taken my crystals," she said. Her voice was quiet, but it filled the hall, and where it passed, frost grew on the pillars. "And you have broken my wolves. And you have brought fire into my house."

I said that I had come to free Damerel.

She laughed. It was not a cruel laugh. It was tired, and a little sad, and that frightened me more than anything else had. "Free it," she said. "Yes. Everyone who comes here says that. I said it myself, once, when I took up this sword. I was going to free everyone." She looked down at the blade across her knees. "Do you know what it is to be cold all the way through? Not in your fingers, not in your feet, but in your heart? I would not wish it on you. Turn round. Go home. Take your crystals, I do not grudge them. Go."

For a moment I almost did. There was something in her voice that made me want to, something that said she was telling the truth and that I had no idea what I was meddling with.

Then she stood up, and the sword came up with her, and the whole hall went dark.

I do not remember the fight well. I remember the cold, more than anything. It came off her in waves, and every wave pressed me down, slowed me, made my arms heavy and my thoughts dull. I remember my black sword ringing against the white one and my hands going numb at the shock of it. I remember a pillar shattering beside me and the shards falling like rain. I remember being on my knees, and not knowing how I had got there, and the queen standing over me with the white sword raised.

And I remember Emerald.

The dragon did not breathe fire. I think it knew, somehow, that fire alone would not be enough, that the cold in that hall went too deep. Instead it did something I have never seen it do before or since. It spread its wings wide, wider than I knew they could go, and it began to glow. The light came up through its scales, green and gold, warm as a summer afternoon, and where it touched the frost, the frost ran away in rivulets of water. The queen turned towards it, the sword came round, and for an instant the green light and the white met in the middle of the hall.

That instant was all I needed. I got up. I do not know how. I got up and I swung the obsidian blade with everything I had left, and it went past the white sword and into the queen's side, and she cried out, once, and the hall was suddenly full of ordinary, grey evening light.

She did not fall at once. She stood looking down at the wound, and then at me, and then at Emerald, who had folded its wings and stood swaying on its feet. The frost was going out of her hair. It was brown underneath, I saw, a warm brown, like a farmer's daughter's.

"Warm," she said, wonderingly. Then she sat down on the steps of her throne, very carefully, and laid the white sword beside her, and closed her eyes.

I sat with her until it was over. It did not take long.

When we came out of the castle it was snowing, but the flakes were soft and wet and melted as they touched my face. By the time we reached the foot of the mountain, three days later, it was raining. And when we passed through the buried village on the way, the chimneys were smoking.

I did not take the white sword. I thought about it, standing in that hall with the grey light coming in. It lay on the steps where she had left it, plain and quiet, and I thought about a voice saying that it did not wish the cold on anyone. In the end I wrapped it in her own cloak and left it where it was. Let someone wiser than me decide what to do with it.

There was a letter on the arm of the throne, too, in a careful, girlish hand. I read it. I will not copy it here. It was not written for me.

We flew home by way of the lakes. The headwoman saw us coming and rowed out to meet us, and when she saw my face she did not ask any questions. She just handed me a cup of something hot and sat with me on the shingle while Emerald lay in the shallows, steaming gently, the green pearl hanging on a cord around its neck.

People ask me sometimes why the book I keep is called Emeralds and Obsidian. They think it is about treasure. I let them think so. But I know what the emerald is, and what the obsidian is, and which of the two saved whom.)story";

// The first half of a tale told in one day: the narrator speaks from a raft in the morning and
// looks back on her youth. It closes by promising a part about the fighting, which the next
// constant delivers, so the two have to stay neighbours, in this order, in the same inner list.
// Details planted here return there, among them the glow that starts at the tip of the tail, the
// rock pool in the rain, the old priest and the stone ring in the western sea.
constexpr const char* faeriesStory = R"story(The fish are not biting this morning, and Tinder is bored.

I can tell he is bored because he keeps dipping the end of his tail into the sea to hear it hiss. Every time he does it, a little cloud of steam rolls across the raft and fogs my spectacles, and every time I wipe them and tell him to stop, he looks at me with his big orange eyes as though he has no idea what I am talking about. He is the size of a rowing boat now, and he takes up most of the raft, and the raft sits so low in the water with him on it that the waves slop over the edge. I keep telling him he should swim alongside. He keeps not listening.

I suppose I should explain. People always want to know, when they see us together out on the water, a little old woman with a fishing rod and a flame dragon curled around her like a cat around a stove. They want to know how it happened. Some of them want to know how they can get one too, and I have to tell them that you cannot get a Tinder. You can only be lucky, and then be patient, and then be lucky again.

So here it is. The fish are not biting, and I have time.

They called me Faerie in the harbour where I grew up, because I was small and quick and always somewhere I was not supposed to be. It is not my real name. My real name was given to me by a mother I do not remember and is written in a book in a seaport a long way from here, and I have not used it in fifty years. Faerie suits me better. It suited me then, when I was a scrap of a girl running errands for the fishwives, and it suits me now, when I am a scrap of an old woman who has done most of the things she wanted to do.

The harbour was in Barncombe, on the western coast, where the sea comes in grey and cold and full of fish. I lived in a loft above a net-maker's shop and earned my keep mending nets and gutting the catch and running to the market with baskets of sushi for the fine houses on the hill. I did not mind the work. I liked the sea. I liked the way it changed every day and never stopped, and I liked the boats going out in the grey of the morning and coming home at dusk with the gulls screaming behind them.

Most of all I liked the rock pools.

When the tide went out on the far side of the harbour, it left behind a whole country of pools among the black rocks, some no bigger than a bowl and some as big as a room. In the pools lived crabs, and little fish, and anemones like flowers, and sometimes, if you were quiet and lucky, the lizards.

I do not know what the scholars call them. The fishermen called them rock-biters, or spitters, or just the little devils. They were no longer than my hand, most of them, with thin legs and long tails and skins that shone like wet slate. They lived in the cracks between the rocks and came out at low tide to hunt the crabs. Some of them were blue-grey and liked the water; they could swim like eels and stay under for as long as they pleased. Those were the water lizards. And a few, a very few, were a dull reddish brown, and did not like the water at all, and stayed up on the highest, driest rocks where the sun was hottest. Those were the fire lizards, though I did not know then why they were called that.

The lizards fought. That was the thing everyone knew about them. Put two of them together and they would fight, hissing and spitting and rolling over and over until one of them ran away. The boys of the harbour used to catch them and set them against each other in an old bucket and bet their pennies on which would win. I did it too, once or twice, until I saw what happened to the losers. After that I used to sneak down to the rocks at low tide and let the boys' lizards go when they were not looking. I got a black eye for it, more than once. I did not stop.

The day I found Tinder, it was raining.

It was a warm, heavy summer rain, the kind that comes straight down and makes the sea look like hammered tin. The boys had gone home. The tide was out, and I had gone down to the rocks anyway, because I always did, and because the rain made the pools look beautiful, each one pocked with rings.

I heard the fight before I saw it. There was a hissing and a splashing from one of the bigger pools, and when I came round the rock I saw two lizards in the water, locked together. One was a water lizard, blue-grey and fat, bigger than any I had seen. It had the other one by the neck and was holding it under. The other one was small and brown and thrashing, and every time it thrashed, the water round it seemed to boil.

I did not think. I never did, in those days. I jumped into the pool up to my knees and grabbed the water lizard by the tail and pulled, and it let go and turned on me, and bit me on the thumb so hard that I still have the mark. Then it slid away into the deep part of the pool and was gone. And the little brown lizard floated up to the surface, limp, and lay there with its eyes closed.

I scooped it out. It was hot. Not warm, the way a living thing is warm, but hot, like a stone that has been in the sun all day, and it was getting colder in my hands. I did not know much about lizards, but I knew that this one did not like water and had had far too much of it. So I ran.

I ran all the way back to the net-maker's shop with the lizard cupped in my hands and the rain pouring down on both of us. I ran up the ladder to my loft and I put the lizard on the hearthstone and I built up the fire with every scrap of driftwood I had, until the flames were roaring up the chimney and the net-maker was shouting up the ladder about the cost of wood. And then I sat and watched.

For a long time nothing happened. The lizard lay on the hearthstone, grey and still, and the steam came off it in thin wisps. I thought it was dead. I remember I was crying, which I did not do often, and I remember being angry with myself for crying over a lizard.

And then, very slowly, it began to change colour.

It started at the tip of its tail, a faint red glow, like the last coal in a fire. The glow crept up the tail and into the body, and as it went, the grey skin turned to brown and then to red and then to a deep, bright orange, the colour of the heart of a flame. The lizard opened its eyes. They were orange too. It lifted its head and looked at the fire, and then it looked at me, and then it did something I have never forgotten. It crawled off the hearthstone, across the floor, and into my lap, and it curled up there, hot as a coal, and went to sleep.

I had burns on my legs for a week. I did not care.

I called him Tinder because he was so small, and because I hoped that one day he might catch. I did not know then how right I was.

He lived in my loft for three years. I fed him crabs from the rock pools and scraps of fish from the market, and in the winter he slept on the hearthstone and kept the loft so warm that the net-maker stopped complaining about the cost of wood and started asking if he could sit with us in the evenings. In the summer, Tinder went everywhere with me, riding on my shoulder or in the front of my apron, and the fishwives crossed their fingers when they saw him and the boys of the harbour gave us both a wide berth.

He grew, but slowly. At the end of the first year he was as long as my forearm. At the end of the second, he could no longer ride on my shoulder, and walked at my heels like a dog. He learned to catch the fish that the boats threw away, and he learned to sit very still on the edge of the quay and wait for the gulls to come too close, and he learned that the baker on the corner would give him a burnt loaf if he sat outside the door and looked sad. He never learned to like the water. When it rained, he sulked under the net-maker's table and would not come out.

It was in those years that I began to understand how strange the world is.

You grow up in a place and you think you know it. You think the sea is just the sea, and the sky is just the sky, and a lizard is just a lizard. And then a lizard turns orange on your hearthstone and sleeps in your lap and burns you without meaning to, and you begin to look at everything differently.

I started to notice things. I noticed that the berries that grew wild on the cliffs above the harbour did more than fill your stomach, that if you ate enough of them a cut would close in a day instead of a week. I noticed that the old shrine at the end of the harbour wall, which everyone walked past without a glance, had a faint light around it on moonless nights, and that if you stood inside it and closed your eyes you could hear something like singing. I noticed that the sailors who came back from the far west had a look in their eyes, as though they had seen something they could not describe, and when I asked them, they talked about a great ring of stone standing in the sea, and a light inside it, and a land beyond that was not on any map.

I asked the old priest at the shrine about it once. He was a kind man, half blind and very slow, and he liked to talk. He told me that the world was full of old magic, left over from a war that had been fought long before anyone could remember, when the Divine themselves walked the earth. "It is in everything," he said. "In the stones and the water and the berries on the bush. Most of it is asleep. But now and then, something wakes up."

I asked him if Tinder was something that had woken up.

He looked at Tinder for a long time, with his poor clouded eyes. Tinder looked back, and a little smoke came out of his nostrils.

"Yes," the priest said at last. "Yes, I think he is. I think he is going to be a great deal bigger one day, my dear, and I think you had better be ready for it."

I was not ready for it. Nobody ever is.

But that is the next part of the story, and the sun is getting high, and I think, at last, that something has taken my hook.

Tinder has seen it too. He is sitting up, his tail curled tight, his eyes fixed on the line where it cuts into the water. When I pull, he leans forward so far that the raft tips and I nearly go over the side. It is a big fish, a silver one, fighting hard, and for a while there is nothing in the world but the pull of the line and the slap of the waves and Tinder's hot breath on the back of my neck.

When I finally land it, flapping on the boards, Tinder looks at it, and then at me, and then at it again.

"Yes," I tell him. "All right. Half each."

He cooks his half before he eats it. He always does. He breathes on it, just gently, until the skin crackles and the smell of it makes my stomach growl, and then he holds it down with one claw and eats it in three bites, and then he looks at my half.

I have raised a dragon from a rock pool. I have seen a shrine glow in the dark and heard the stones sing. I have sailed past the great ring in the western sea and seen the light inside it. And still, of all the magic in this world, the thing that astonishes me most is that a creature who can burn a ship to the waterline with one breath will still sit and beg for fish like a puppy.

The next part is about the fighting. I will tell it when the fish are biting less well than they are now.)story";

// Opens in the evening of the same day by recalling the promise that ends the chapter before, and
// would puzzle a reader who met it first. Its turning points are told by comparison with that
// chapter: the glow in the second fight is set against the one on the hearthstone, and the grip of
// the water lizard against the struggle in the pool. The last paragraphs also repeat its phrase
// about being lucky, then patient, then lucky again, so a change to that wording belongs in both
// places.
constexpr const char* theFightingLizards = R"story(It is evening now, and the sea has gone flat and golden, and Tinder is asleep with his chin on the edge of the raft and one eye half open in case a fish jumps. I promised to tell the rest. Here it is.

I was sixteen the year the fighting pits came to Barncombe.

They came with a travelling fair, at the end of the summer, when the harvest was in and people had a little money to spend. There were jugglers and fire-eaters and a woman who could tell your fortune from the bumps on your head, and a man with a dancing bear that did not dance so much as sway sadly from foot to foot. And in the biggest tent, at the back of the fair, there was the pit.

It was not a pit, really. It was a ring of low wooden walls, knee-high, with sand on the floor and benches all round, and a man in a red coat standing in the middle shouting about champions. But everybody called it the pit, and everybody went, because the pit was where the tames fought.

I had heard of tames. Everyone had. In the big towns, the rich folk kept them the way other people kept dogs: little creatures, caught young and raised by hand, who would follow you about and fight for you if you asked them to. There were three kinds, the man in the red coat told us, standing in his ring with his arms spread wide. There were the wood critters, small and quick and clever, from the forests of the east. There were the water lizards, strong and patient, from the rivers and the rock pools. And there were the fire reptiles, rarest of all, hot-tempered and fierce, from nobody quite knew where.

Then he brought them out.

The wood critter came first, a little striped thing like a squirrel with a fox's face, and it ran three times round the ring and up its owner's arm and sat on his shoulder chattering. Then a water lizard, the biggest I had ever seen, blue-grey and heavy, carried in a tub of seawater by two grunting men. And then, last of all, in an iron cage with a cloth over it, the fire reptile.

When the man in the red coat pulled the cloth off, the whole tent went quiet.

It was like Tinder, and not like him. It was bigger, as long as a man is tall, and its skin was not orange but a dark, sullen red, like iron in the forge just before it starts to glow. It lay in its cage with its eyes closed, and every breath it took sent a little shimmer of heat up through the bars. There was a chain on its neck, and a muzzle on its jaws, and where the iron touched its skin the skin was scarred white.

Tinder, who was riding in my apron, went very still.

I did not stay for the fights. I told myself it was because I had no money to bet, but it was not that. It was the way the fire reptile lay in its cage, and the white scars under the chain, and the way Tinder pressed himself against me and did not make a sound. I went home. I built up the fire. I sat with Tinder on my lap until he stopped shaking.

But I went back the next night. And the next. I could not stay away.

I stood at the back of the tent and watched the tames fight. I learned the rules, such as they were. Two tames went into the ring. Their owners stood outside the low walls and called to them. The tames fought until one of them was down, or ran, or its owner threw a glove into the ring to say it was over. Then the man in the red coat paid out the bets and called for the next pair.

I learned that the wood critters were fast but fragile, and won by dodging until the other tame was tired. I learned that the water lizards were slow but hard to hurt, and won by holding on. I learned that the fire reptile, the big red one in the iron cage, was never allowed to fight at all. It was too dangerous, the man in the red coat said. It was for show. People paid a penny just to look at it. And every night, when the fights were over and the crowd had gone, I watched the two grunting men drag the cage out through the back of the tent, and heard the fire reptile hiss once, very softly, as the cold night air touched it.

On the fourth night, a boy I knew from the harbour saw Tinder in my apron.

His name was Dunnock. He was a year older than me and a head taller, and he had been one of the boys who used to set the rock lizards fighting in the bucket. He had a water lizard of his own now, a young one, fat and glossy, and he had won three fights with it that week and thought very well of himself.

"That is a fire lizard," he said, pointing. "You have got a fire lizard. Does it fight?"

I said no.

"Everything fights," said Dunnock. "You just have to make it angry." And before I could stop him he reached into my apron and flicked Tinder on the nose.

I do not know exactly what happened next. Nobody does. There was a flash, and a smell of burnt hair, and Dunnock was sitting on the floor of the tent with his eyebrows gone and his mouth open, and Tinder was standing on the edge of my apron with his back arched and smoke pouring out of his nostrils. And the man in the red coat was pushing his way through the crowd towards us, with a look on his face that I did not like at all.

"Well, well," he said. "Well, well, well. What have we got here?"

He offered me money for Tinder. A great deal of money, more than I had ever seen, more than the net-maker earned in a year. I said no. He offered me more. I said no again. Then he stopped smiling, and said that perhaps I would like to fight for it instead. If Tinder could win three fights in the pit, he said, I could keep the winnings, and he would never ask again. If Tinder lost, Tinder was his.

I should have walked away. I knew I should. But the whole tent was watching, and Dunnock was on the floor with no eyebrows, and I was sixteen, and I had never in my life been offered something I wanted and been able to reach out and take it. And I looked down at Tinder, and Tinder looked up at me, and there was something in his orange eyes that I had never seen before. It was not fear. It was not anger. It looked, if I am honest, a great deal like eagerness.

I said yes.

The first fight was against a wood critter.

It was a clever little thing, grey and white, and its owner was an old man who had been fighting tames for forty years and knew every trick there was. The critter ran rings round Tinder. It darted in and nipped his tail and was gone before he could turn. It ran up the walls of the ring and dropped on his back and was gone again. Tinder spun and snapped and hissed, and the crowd laughed, and I stood outside the wall with my hands clenched so tight that my nails cut my palms.

Then Tinder stopped spinning. He sat down in the middle of the ring, curled his tail round himself, and closed his eyes.

The crowd laughed harder. The critter circled him, closer and closer, looking for an opening. It darted in for his tail again.

Tinder breathed out. Not fire, not quite. Just heat, a wave of it, rolling out across the sand in a ring. The critter yelped, and leapt straight up, and came down outside the wall in its owner's arms, with its fur standing on end and its whiskers curled. The old man looked at it, and looked at Tinder, and took off his glove and dropped it into the ring.

"I have seen a lot of tames," he said to me afterwards. "I have never seen one do that." He gave me a long look. "Be careful, girl. That is no ordinary fire reptile."

The second fight was against Dunnock.

He had grown his eyebrows back, more or less, and he had a score to settle. His water lizard had grown too. It was nearly as big as Tinder now, and it was strong, and it was patient, and it knew what it was doing. It came at Tinder low and slow along the ground, and when Tinder breathed his wave of heat, it simply lowered its head and took it, steam rising off its wet skin, and kept coming.

It caught Tinder by the foreleg and held on.

This was what the water lizards did. They held on. They did not need to be fast or fierce; they only needed to be heavy, and cold, and patient, and wait for the other tame to tire. I watched Tinder struggle in its grip, and I watched the steam pouring off both of them, and I remembered the rock pool and the rain and the little brown lizard being held under the water. And I think Tinder remembered it too.

He stopped struggling. He turned his head, slowly, and looked the water lizard in the eye. And then he began to glow.

It started at the tip of his tail, the way it had on the hearthstone all those years before. But this time it did not stop at orange. It went on, through yellow and into white, until I could hardly look at him, and the sand under his feet began to smoke and the air in the tent shimmered like a summer road. The water lizard's skin hissed and cracked. It held on for one heartbeat longer than I would have believed possible. Then it let go, and scrambled backwards across the ring, and dived over the wall into its tub of seawater and would not come out.

Dunnock did not throw his glove in. He did not need to. He just stood there, staring, while the whole tent went mad around us.

I went home that night with a purse full of coins and Tinder asleep in my apron, and for the first time the heat of him was almost too much to bear. When I laid him on the hearthstone, he was as long as my arm from shoulder to fingertip. That morning, he had been no longer than my forearm.

The third fight was the next night, and the man in the red coat had saved the best for last.

When I came into the tent, the iron cage was standing in the middle of the ring. The cloth was off. The big red fire reptile lay inside, with its chain and its muzzle and its white scars, and the man in the red coat stood beside it with a key in his hand and a smile on his face.

"Your champion," he said to the crowd, "against mine. Fire against fire. Who will burn brighter?"

I said no. I said it loudly, so that everyone could hear. I said I would not put Tinder in a ring with a creature in chains, and that I would give back the winnings, all of them, and that he could keep his fight.

"A bargain is a bargain," said the man in the red coat. And he unlocked the cage.

I think, looking back, that he did not know what he was doing. I think he had kept that fire reptile in its cage so long that he had forgotten what it was. He thought it was a show, a thing to make the crowd gasp. He reached in and unbuckled the muzzle and stepped back, grinning, and waited for the big red beast to crawl out into the ring and fight my little orange one.

It did crawl out. It crawled out into the middle of the ring, slowly, stiffly, dragging its chain behind it. It lifted its head. It looked round the tent, at the crowd, at the benches, at the man in the red coat. And then it looked at Tinder.

They did not fight.

I have thought about that moment more than any other in my life, and I still do not know how to tell it. The two of them stood in the ring and looked at each other, the big one and the small one, and the air between them shimmered, and the crowd fell so silent that I could hear the canvas of the tent creaking in the wind. And then the big one lowered its head, until its chin was resting on the sand in front of Tinder, and made a sound I had never heard before: a long, low hum, like the wind in a chimney.

Tinder hummed back.

And then the big fire reptile turned round, and looked at the man in the red coat, and opened its jaws.

I will not tell what happened to the tent. It was made of canvas, and canvas burns. Everybody got out; I made sure of that, running up and down the benches shouting, with Tinder on my shoulder shouting too in his own way. The man in the red coat got out too, though without his red coat, and without his eyebrows, and without a good deal of his hair. He left town that night, with what was left of his fair, and he never came back.

The big fire reptile got out as well. I saw it, just for a moment, standing on the harbour wall in the light of the burning tent, with its chain broken and trailing behind it. It looked back once, at me and Tinder. Then it slid off the wall into the dark, and I heard the hiss of steam as it hit the water, and then nothing.

I used to think it drowned. Fire reptiles do not like water; everyone knows that. But the sailors who come back from the far west tell stories, sometimes, of a red shape swimming in the open sea beyond the great stone ring, with steam rising off its back like a cloud. I choose to believe them.

Tinder grew a great deal that winter. By spring, he would not fit in my loft, and the net-maker, who had grown very fond of him, helped me build him a shed of stone on the beach below the harbour wall, with a great hearth at one end that he could light himself. By the next spring, the shed was too small too. By the spring after that, he had wings.

I do not know what I thought would happen. I do not know what I thought he was, all those years in my loft, when I fed him crabs and let him sleep in my lap. I think I thought he was a lizard, a rare one, a special one, but a lizard. The old priest knew better. Perhaps some part of me knew too. There is a difference between a fire reptile and a flame dragon, and it is not just size. It is that one of them is something that lives in the world, and the other is something the world makes, now and then, when it wakes up.

We have travelled a great deal since then, Tinder and I. We have been to the snows in the north and the deserts in the south, and through the great stone ring to the land beyond it, and further still, to the islands that are never in the same place twice. I have seen creatures there that I have no names for, and places that seemed to change while I was looking at them. I have met other people with tames, kind people mostly, who fight them in friendly matches and laugh when they lose. Tinder will not fight them. He watches, sometimes, with his chin on his claws, and when a little fire reptile wins a bout, he hums.

And through all of it, I have never stopped being astonished.

That is what I want to say, if I want to say anything, at the end of this long story. People think that magic is something you learn, from books, in towers, from old men with long beards. Perhaps some of it is. But most of it, I think, is simply there, in the stones and the water and the berries on the bush, the way the old priest said. It is in the rock pools at low tide. It is in a little brown lizard floating in the rain. It is asleep, most of the time. And the only thing you can do, if you want to see it wake, is to pay attention, and be kind, and be lucky, and then be patient, and then be lucky again.

The sun is down now. The sea has gone from gold to grey. Tinder has woken up, and he is looking at me with his big orange eyes, and I know what he wants.

"All right," I tell him. "All right. Light the lamp."

He breathes on the wick, very gently, and the lamp flares up, and in its light I can see the whole raft, and the fish in the bucket, and the long orange shape of him curled round the edge, and the dark sea all around us, full of things that are asleep.

Good night, whoever you are. Pay attention. The fish will be biting in the morning.)story";

// In verse the single line breaks carry meaning, unlike in the prose chapters, where only blank
// lines part the text. The poem has four stanzas of four lines: each stanza has 3 breaks inside
// it, 12 in all, and the 3 gaps between stanzas take 2 breaks each, which makes 18 line breaks in
// the string. Joining or rewrapping lines here would destroy the verses, and code that shows the
// content has to keep single breaks as well as blank lines.
constexpr const char* callToTheSunken = R"story(Beneath the grey and rolling deep,
Where drowned bells toll and sailors sleep,
A city lies in coral chains
And calls me through the autumn rains.

Its towers lean like broken spears,
Its streets are washed with salt and years,
And in its halls, with eyes of flame,
The leviathan speaks my name.

It calls at dusk, it calls at dawn,
It calls me till the light is gone:
Come down, come down, and meet your fate,
The sunken city lies in wait.

So I will sharpen steel tonight
And trim my sail and set my light,
And follow where the dark tide runs
To answer the Call of the Sunken ones.)story";

// Answers the poem before it, as its first line says, so it has to follow that one in the list.
// Stanzas are not of one length: the opening is a single line, and the one with the archers has
// six, so nothing should count on four lines to a stanza. The lands it names also appear in the
// prose, such as Everwarn, Damerel and Barncombe. Those names are typed out in each text with no
// shared constant, so renaming a land means changing each text that mentions it, and here the
// rhyme and metre too.
constexpr const char* callToTheSunken2 = R"story(I answered, and I was not alone.

From Avalon, where the green hills roll
And the first sun warms the traveller's soul,
They came with bows of yew and pine
And followed the gulls along the brine.

From Barncombe's harbour, grey with spray,
The fishers came at break of day,
With nets of hemp and hooks of bone
And hearts as hard as the harbour stone.

From Clearburn, where the dead walls stand
Round Skull Castle's haunted land,
The soldiers came in battered mail,
Who had seen the dark and did not fail.

From Damerel, the thawing north,
The snow-folk rode on horses forth,
With ice still glinting in their hair
And frost upon the morning air.

From Everwarn, the burning sand,
The desert riders came to stand,
On boars whose tusks were bound with brass,
With blades of black volcanic glass.

And through the ring of ancient stone
That stands in the western sea alone,
From lands beyond the portal's light,
The stranger heroes came to fight.

From Frogart's marsh and Ganadon,
From Hillkeep's towers the sun shines on,
From Ivanland, where monarchs reign,
They crossed the sea and crossed again.

And some came from the shifting isles
That drift for endless, nameless miles,
Where nothing twice is quite the same,
And no one asked them for their name.

We gathered on the abyssal shore,
A thousand strong, and then a thousand more,
Where black cliffs drop into the deep
And the cold waves never sleep.

We lit our fires along the strand,
A chain of light from land to land,
And sat together, friend by friend,
And waited for the night to end.

No one spoke of what would come.
The drummers did not beat the drum.
We mended sails and sharpened swords
And shared our bread without a word.

A healer walked from fire to fire
With berries in a basket of wire,
And gave to each of us a share:
For strength, she said, and for the prayer.

An old knight sat beside my flame
And told me he had lost his name
In wars so long ago that now
He wore the years upon his brow.

"I heard the call when I was young,"
He said, "and sang the songs they sung,
And swore that I would never rest
Till the beast beneath the waves was bested.

"I did not go. I had a wife,
A farm, a field, a quiet life.
And now my wife is in the ground,
And still, at night, I hear the sound."

He looked out at the heaving sea.
"So I have come. And so," said he,
"Have you, and you, and all of these.
We could not leave the call in peace."

Then dawn came up, a bloody red,
And the sea went still, as if the dead
Had drawn a breath beneath the foam,
As if the deep were calling home.

Then every bell began to ring,
A deep and drowned and dreadful thing,
From towers underneath the tide
That no one living stood beside.

The water bulged. The water broke.
And from the deep, in steam and smoke,
With eyes like lanterns, jaws like doors,
The leviathan rose towards the shores.

Its tail was fire. Its back was stone.
Its teeth were white as bleaching bone.
Its voice was every storm that blew
Since first the wind and water knew.

It spoke, and in its voice I heard
The city calling, word by word:
You came. You came. You always do.
And now the deep will welcome you.

And then the old knight stood, and drew,
And all along the shore we knew
That whatever else we might have been,
We were the ones who answered. We were seen.

The archers of Avalon let fly,
A thousand arrows darkened the sky.
The fishers flung their nets out wide
And held the beast against the tide,
And hauled it in with all their strength,
And bound it there along its length.

The soldiers of Clearburn waded in,
With rusted mail and bloodied skin,
And struck the monster where it lay
Along the shingle and the spray.

The snow-folk threw their shards of ice.
The desert riders struck it twice,
And black glass bit where steel would slide,
And fire met fire on the tide.

And from the portal's stranger lands
Came magic flung from open hands,
And from the shifting isles there came
Bright creatures no one knew to name.

I do not know how long we fought.
I do not know what blow was wrought
That made the great beast turn away.
I only know we won the day.

It sank. The bells stopped ringing. Then
The sea was only sea again,
Grey and rolling, cold and wide,
With nothing underneath the tide.

We buried those we had to bury.
The old knight's grave is by the ferry.
I carved his stone, though I did not know
The name he lost so long ago.

And now I walk the shore alone
Some nights, and listen to the stone,
And sometimes, faint and far and deep,
I hear a bell that will not sleep.

So if you hear it, traveller, too,
A drowned bell calling out to you,
Know this: you will not go alone.
The shore is wide. The fires are known.

From every land, from every sea,
They will come down to stand with thee.
The call is old. The call is long.
And we who answered are the song.)story";

// Shared by the three chapters of the first work, so that each chapter shows the author in the
// same spelling. The name is stored per chapter rather than per work, because the inner lists have
// no field of their own for it.
constexpr const char* emeraldsAuthor = "Corwen Ashdale";
// Used for both chapters of the second work. It is the author shown to the reader and not the
// narrator, who goes by another name inside the story.
constexpr const char* faerieAuthor = "Linnet Marrowby";
// Used for both poems of the third work. As with the other two names, a change here reaches each
// chapter that uses the constant, and the texts themselves do not mention it.
constexpr const char* sunkenAuthor = "Tobiah Wrenfield";

}

// Builds the whole list anew on each call and gives it to the caller, who owns it and can drop it
// without touching the constants. All the texts are copied each time, so a caller that needs the
// list often does better to keep one result than to call again. References into a result last only
// as long as that result does.
std::vector<std::vector<FanFiction>> FanFictionGenerator::allFiction()
{
    // The outer list holds 3 works with 3, 2 and 2 chapters, so 7 chapters in all; index [1][1] is
    // the second chapter of the second work. Code that keeps such a pair of positions would point
    // at another text after a reordering, so appending disturbs the least. The elements of a
    // braced list are constant, so the chapters are copied into the inner vectors and those again
    // into the outer one. The members of FanFiction are constant too, which means a chapter can be
    // copied but not assigned, and the inner vectors cannot be sorted in place.
    return {
        {
            FanFiction(emeraldsAuthor, "Emeralds and Obsidian 1", emeraldsAndObsidian1),
            FanFiction(emeraldsAuthor, "Emeralds and Obsidian 2", emeraldsAndObsidian2),
            FanFiction(emeraldsAuthor, "Emeralds and Obsidian 3", emeraldsAndObsidian3),
        },
        {
            FanFiction(faerieAuthor, "1. Faerie's Story", faeriesStory),
            FanFiction(faerieAuthor, "2. The Fighting Lizards", theFightingLizards),
        },
        {
            FanFiction(sunkenAuthor, "Call to the Sunken", callToTheSunken),
            FanFiction(sunkenAuthor, "Call to the Sunken 2", callToTheSunken2),
        },
    };
}

}
