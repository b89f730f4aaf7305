#!/usr/bin/env python3
"""Orders Build a Reply's word tiles into the right reply, as a learner who knows the words would.

Reads the tiles of the pool from standard input, a line "X Y WORD" each, and the talks from the conversations file
named on the command line. Prints the tiles in the reply's order, "X Y" a line, or nothing when no right reply is
made of exactly these words.
"""
import sys
from collections import Counter

tiles = [line.split() for line in sys.stdin if len(line.split()) == 3]
words = Counter(word for _, _, word in tiles)
with open(sys.argv[1], encoding="utf-8") as talks:
    replies = [line.split("\t")[0].split() for line in talks if line.count("\t") == 4 and not line.startswith("#")]
for reply in replies:
    if Counter(reply) != words:
        continue
    free = list(tiles)
    for word in reply:
        tile = next(tile for tile in free if tile[2] == word)
        free.remove(tile)
        print(tile[0], tile[1])
    break
