"""A game as a `drive` process that plays what it is sent line by line, and the dumps it writes back: for journeys
that decide their next taps from what the screen shows."""
import re
import subprocess

INSTANCE = re.compile(r'^(\w+) \[(-?\d+) (-?\d+) (\d+)x(\d+)\]( hidden)?(?: (\S+))?$')
LABEL = re.compile(r'^"(.*)" \[(-?\d+) (-?\d+) (\d+)x(\d+)\]$')


class Dump:
    """One `dump`: the instances on screen, as (type, x, y, width, height, note), and the texts, as (text, x, y,
    width, height). A notification's note is its key."""

    def __init__(self, lines):
        self.types = set(lines[0].split()) if lines else set()
        self.instances, self.texts = [], []
        for line in lines[1:]:
            if match := LABEL.match(line):
                self.texts.append((match[1], *map(int, match.groups()[1:])))
            elif (match := INSTANCE.match(line)) and not match[6]:
                self.instances.append((match[1], *map(int, match.groups()[1:5]), match[7] or ""))
                self.types.add(match[1])

    def has(self, type_name):
        return type_name in self.types

    def shows(self, text):
        return any(text in shown for shown, *_ in self.texts)

    def notifications(self):
        return [note for kind, *_, note in self.instances if kind == "p_notification_button"]

    def notification(self, key):
        """The centre of the notification whose key starts with that, or None."""
        for kind, x, y, width, height, note in self.instances:
            if kind == "p_notification_button" and note.startswith(key):
                return x + width // 2, y + height // 2
        return None

    def __str__(self):
        return "\n".join(f"{kind} {note}" for kind, *_, note in self.instances) + "\n" + "\n".join(
            f'"{text}"' for text, *_ in self.texts)


class PlayedGame:
    """A `drive` process fed from its standard input. `play` sends some lines and a `dump`, and gives the dump."""

    def __init__(self, command=None, folder=None, environment=None, process=None):
        """Starts the command, which is to play standard input, or takes over a process that was started so."""
        self.process = process or subprocess.Popen([*command, "-"], cwd=folder, env=environment,
                                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                                   stderr=subprocess.PIPE, text=True, bufsize=1)

    def play(self, script=""):
        self.process.stdin.write(script.strip() + "\ndump\n" if script.strip() else "dump\n")
        self.process.stdin.flush()
        lines = []
        while (line := self.process.stdout.readline()) != "":
            line = line.rstrip("\n")
            if line == "" and lines:
                return Dump(lines)
            lines.append(line)
        errors = self.process.stderr.read()
        raise AssertionError("the game ended: " + (errors if len(errors) < 3000 else errors[:1000] + "\n...\n" +
                                                   errors[-2000:]))

    def end(self, script="", timeout=120):
        """Plays the last lines and ends; gives the exit status, and what the game printed and said meanwhile."""
        output, errors = self.process.communicate(script, timeout=timeout)
        return self.process.returncode, output, errors
