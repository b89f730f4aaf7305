"""The topic game's free speech: a thinking face while the learner prepares, a speaking one while she talks."""
from svg import PURPLE, circle, emoji
from synth import Note


def draw(art):
    def picture(name):
        return circle(120, 120, 112, PURPLE, opacity=0.12) + emoji(name, 120, 120, 176)

    art.sprite("mg3_thinking", 240, 240, [picture("thought-balloon"), picture("light-bulb")])
    art.sprite("mg3_talking", 240, 240, [picture("speaking-head"), picture("studio-microphone")])
    art.sound("mg3_switch", [Note(0, 660, 0.06, "marimba", 0.3, slide=1.3)])
