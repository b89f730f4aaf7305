"""What an art file draws with: each sprite and sound becomes files and a constant in art/<file>.hpp."""
import re

import synth
from output import write_if_changed
from tables import ContentError


class Art:
    def __init__(self, out, source, names):
        self.out = out
        self.source = source
        self.names = names
        self.constants = {}

    def sprite(self, name, width, height, frames, origin=None, corner=0):
        """spr::NAME from one SVG body or a list of them. The origin is the centre unless given; `corner` is what
        stays unstretched in a nine-slice."""
        frames = [frames] if isinstance(frames, str) else list(frames)
        x, y = origin or (width / 2, height / 2)
        shape = f"{width}, {height}, {len(frames)}, {{{x:g}, {y:g}}}, {corner}"
        self.declare("spr", name, f'SpriteAsset {name}{{"{name}", {shape}}}')
        for index, body in enumerate(frames):
            self.out.picture(f"sprites/{name}.{index}.png", width, height, body)

    def frame_names(self, namespace, names):
        """Constants for frame numbers: NAMESPACE::first is 0, and so on."""
        for index, name in enumerate(names):
            self.declare(namespace, name, f"int {name} = {index}")

    def sound(self, name, notes, loop_seconds=None):
        """snd::NAME from a list of synth notes. With `loop_seconds`, what rings on past the end wraps round."""
        seconds = loop_seconds or synth.length(notes)
        self.declare("snd", name, f'Sound {name}{{"{name}", {seconds:.3f}}}')
        recipe = repr((name, synth.SOURCE, notes, seconds))
        self.out.later(f"sounds/{name}.wav", recipe, lambda: synth.render(notes, seconds))

    def declare(self, namespace, name, declaration):
        if not re.fullmatch(r"[a-z]\w*", name):
            raise ContentError(f'"{name}" cannot be the name of a constant')
        if (namespace, name) in self.names:
            raise ContentError(f"{namespace}::{name} is already made in {self.names[namespace, name]}")
        self.names[namespace, name] = self.source.name
        self.constants.setdefault(namespace, []).append(f"inline constexpr {declaration};\n")

    def write_header(self, path):
        text = f"// Generated from content/art/{self.source.name}.\n#pragma once\n\n"
        text += '#include "runtime/sound.hpp"\n#include "runtime/sprite.hpp"\n'
        for namespace, constants in self.constants.items():
            text += f"\nnamespace wb::{namespace} {{\n{''.join(constants)}}}\n"
        write_if_changed(path, text.encode())
