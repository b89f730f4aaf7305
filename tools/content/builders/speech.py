"""The homophone bank, and the everyday words that the recogniser tells an answer from."""
from tables import ContentError, lines


def build(out):
    for place, line in lines("speech/homophones.txt"):
        group = [word.strip() for word in line.split(",")]
        if len(group) < 2 or not all(word.replace(" ", "").isalpha() and word.islower() for word in group):
            raise ContentError("a group is two or more words in small letters", place)
        for word in group:
            others = ",".join(other for other in group if other != word)
            out.xml("homophone_bank.xml", f"root.words_list.{word[0].upper()}.{word}", others, place)
    out.file("speech/everyday_words.txt", "\n".join(line for _, line in lines("speech/everyday_words.txt")))
