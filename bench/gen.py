#!/usr/bin/env python3
"""Writes the benchmark inputs: a Windows-1252 HTML page and a text file.

gen.py page OUT MB   -- HTML with umlauts, tags, mail and link anchors
gen.py dense OUT MB  -- tag-dense HTML: markup on every line, many <A HREF>s
                       (a third of them longer than 51 characters), umlauts
gen.py text OUT MB   -- plain text with umlauts, "&", "<" and empty lines
gen.py page-utf8 OUT MB -- the page, in UTF-8 (any kind takes "-utf8")
"""
import random
import sys

# Ordinary German prose: most words plain, about one in eight with an umlaut
# or another letter that becomes an entity.
PLAIN = ("der die das und oder aber nicht mit von zu den dem ein eine einer Seite "
         "Text Haus Garten Fenster Stadt Land heute morgen immer wieder Abend "
         "Morgen Arbeit Menschen Zeit Jahr Welt Leben Wasser Weg Hand Tag Nacht "
         "Kinder Schule Buch Brief Bild Wort Frage Antwort Beispiel Inhalt "
         "Programm Datei Ordner Netz Rechner Nachricht Adresse Preis Angebot").split()
SPECIAL = ("Grüße Köln München über Straße Bäume Äpfel Öfen Übermut schön groß "
           "weiß Maß für können müssen Tür café © ® € – „Zitat“ &").split()


def word(rng):
    return rng.choice(SPECIAL) if rng.random() < 0.12 else rng.choice(PLAIN)


def sentence(rng, n):
    return " ".join(word(rng) for _ in range(n))


def page_block(rng):
    out = []
    for i in range(4000):
        r = rng.random()
        if r < 0.15:
            out.append("<P>" + sentence(rng, 12) + "</P>")
        elif r < 0.25:
            out.append('%s <A HREF="seite%d.htm">%s</A> %s' % (sentence(rng, 5), i, sentence(rng, 3), sentence(rng, 4)))
        elif r < 0.30:
            out.append('Mail an <a href="mailto:person%d@example.de">%s</a>, %s.' % (i, sentence(rng, 2), sentence(rng, 6)))
        elif r < 0.33:
            out.append('<TABLE BORDER="1"><TR><TD>%s</TD><TD><B>%s</B></TD></TR></TABLE>'
                       % (sentence(rng, 4), sentence(rng, 3)))
        elif r < 0.36:
            out.append("")
        else:
            out.append(sentence(rng, 13) + (" <B>" + word(rng) + "</B>" if rng.random() < 0.2 else ""))
    return "\r\n".join(out) + "\r\n"


def dense_block(rng):
    out = []
    for i in range(4000):
        r = rng.random()
        if r < 0.25:
            out.append('<TR><TD CLASS="n">%d</TD><TD><A HREF="seite%d.htm">%s</A></TD><TD>%s</TD></TR>'
                       % (i, i, word(rng), sentence(rng, 2)))
        elif r < 0.40:
            out.append('<LI><A HREF="http://www.beispiel-verein.de/archiv/%d/%s.htm" TARGET="_top">%s</A>'
                       % (i, word(rng), sentence(rng, 3)))
        elif r < 0.48:
            out.append('<P>Mail an <a href="mailto:person%d@example.de">%s</a> oder <A HREF="#top">oben</A></P>'
                       % (i, word(rng)))
        elif r < 0.60:
            out.append('<IMG SRC="bilder/foto%d.jpg" WIDTH="120" HEIGHT="80" ALT="%s"><BR>' % (i, word(rng)))
        elif r < 0.70:
            out.append('<H3><FONT FACE="Arial" COLOR="#003366">%s</FONT></H3>' % sentence(rng, 4))
        else:
            out.append('<P CLASS="t">%s <B>%s</B> <I>%s</I></P>' % (sentence(rng, 6), word(rng), word(rng)))
    return "\r\n".join(out) + "\r\n"


def text_block(rng):
    out = []
    for _ in range(4000):
        r = rng.random()
        if r < 0.12:
            out.append("")
        elif r < 0.15:
            out.append(sentence(rng, 6) + " & " + sentence(rng, 4) + " a < b")
        else:
            out.append(sentence(rng, 14))
    return "\r\n".join(out) + "\r\n"


def main():
    kind, path, mb = sys.argv[1], sys.argv[2], int(sys.argv[3])
    encoding = "cp1252"
    if kind.endswith("-utf8"):
        kind, encoding = kind[:-5], "utf-8"
    rng = random.Random(1)
    make = {"page": page_block, "dense": dense_block, "text": text_block}[kind]
    blocks = [make(rng).encode(encoding)
              for _ in range(8)]
    target = mb * 1024 * 1024
    with open(path, "wb") as f:
        written = 0
        if kind != "text":
            head = b"<HTML>\r\n<HEAD>\r\n<TITLE>Bench</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
            f.write(head)
            written += len(head)
        i = 0
        while written < target:
            b = blocks[i % len(blocks)]
            f.write(b)
            written += len(b)
            i += 1
        if kind != "text":
            f.write(b"</BODY>\r\n</HTML>\r\n")


main()
