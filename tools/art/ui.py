from lib import *


def terminal():
    W_, H_ = 320, 240
    b = ''
    # casing with a soft green glow round the bezel
    b += rect(6, 6, 308, 228, rx=24, fill=D1, stroke=G, sw=5, glow=True)
    b += rect(14, 14, 292, 212, rx=18, fill=D2, stroke=DIM, sw=2)
    # screen: the code text is drawn over this dark region (about 85% x 73%)
    b += rect(24, 18, 272, 178, rx=16, fill='#040906', stroke=G, sw=3, sop=0.85)
    b += rect(24, 18, 272, 178, rx=16, fill='url(#scr)')
    for y in range(28, 192, 8):
        b += line(34, y, 286, y, stroke=G, sw=1, sop=0.05)
    # glass glare in a corner, faint so the text stays readable
    b += path('M40 40 Q44 28 62 26 L110 26', stroke=W, sw=3, sop=0.10)
    # control strip under the screen
    b += rect(36, 204, 80, 8, rx=4, fill=D0, stroke=D3, sw=1.5)
    for x in range(150, 250, 10):
        b += line(x, 202, x, 216, stroke=D3, sw=2.5)
    b += led(274, 208, 4, G)
    b += led(260, 208, 3, A)
    defs = ('<radialGradient id="scr" cx="50%" cy="50%" r="65%">'
            '<stop offset="0%" stop-color="#39ff14" stop-opacity="0.10"/>'
            '<stop offset="100%" stop-color="#39ff14" stop-opacity="0"/></radialGradient>')
    svg('terminal', W_, H_, b, defs)


def coin():
    b = halo(64, 64, 62, A, 0.16)
    b += poly(regular(64, 64, 54, 6), glow=True, fill=AD, stroke=A, sw=SW + 1)
    b += poly(regular(64, 64, 42, 6), stroke=A, sw=SD, sop=0.55)
    # the stylised V of voxtercoin, with a bar across like a currency sign
    b += pline([(40, 36), (64, 92), (88, 36)], fill='none', stroke=A, sw=12, join='miter', cap='butt')
    b += pline([(56, 36), (64, 56), (72, 36)], fill='none', stroke=A, sw=4, join='miter', cap='butt', sop=0.6)
    svg('coin', 128, 128, b)


def reputation():
    b = halo(64, 64, 60, M, 0.12)
    # badge ribbon tails under the star
    b += poly([(44, 86), (34, 120), (50, 112), (58, 124), (62, 92)], fill=GD, stroke=M, sw=SD + 0.5)
    b += poly([(84, 86), (94, 120), (78, 112), (70, 124), (66, 92)], fill=GD, stroke=M, sw=SD + 0.5)
    b += circle(64, 60, 44, glow=True, fill=D1, stroke=M, sw=SW)
    b += poly(star(64, 61, 32, 14), fill=M, stroke=M, sw=2)
    svg('reputation', 128, 128, b)


def power():
    b = halo(64, 64, 58, C, 0.14)
    b += poly([(74, 6), (28, 72), (60, 72), (50, 122), (100, 50), (68, 50), (82, 6)], glow=True, fill=CD, stroke=C,
              sw=SW + 0.5, join='round')
    b += poly([(72, 22), (44, 64), (68, 64), (62, 96), (86, 58), (60, 58)], fill=C, fop=0.85)
    svg('power', 128, 128, b)


def energy():
    b = ''
    b += rect(18, 30, 86, 68, rx=10, glow=True, fill=D1, stroke=G, sw=SW + 0.5)
    b += rect(104, 50, 10, 28, rx=3, fill=G)
    for i in range(4):
        b += rect(28 + i * 19, 40, 14, 48, rx=3, fill=G, fop=0.95 - i * 0.12)
    svg('energy', 128, 128, b)


def fine():
    b = halo(64, 70, 58, R, 0.14)
    b += poly([(64, 10), (120, 112), (8, 112)], glow=True, fill=RD, stroke=R, sw=SW + 2)
    b += path('M64 44 L64 78', stroke=R, sw=12)
    b += circle(64, 96, 7, fill=R)
    svg('fine', 128, 128, b)


def clock():
    b = ''
    b += rect(54, 6, 20, 10, rx=3, fill=G)
    b += line(64, 16, 64, 24, stroke=G, sw=6)
    b += line(98, 30, 106, 22, stroke=G, sw=6)
    b += circle(64, 72, 46, glow=True, fill=D1, stroke=G, sw=SW + 1)
    for i in range(12):
        x0, y0 = polar(64, 72, 38, i * 30)
        x1, y1 = polar(64, 72, 32 if i % 3 == 0 else 35, i * 30)
        b += line(x0, y0, x1, y1, stroke=G, sw=3 if i % 3 == 0 else 1.5)
    b += path('M64 72 L64 42', stroke=C, sw=5)
    b += path('M64 72 L84 84', stroke=G, sw=4)
    b += circle(64, 72, 5, fill=G)
    svg('clock', 128, 128, b)


def speaker():
    return poly([(16, 48), (38, 48), (66, 22), (66, 106), (38, 80), (16, 80)], glow=True, fill=D1, stroke=G, sw=SW + 0.5)


def sound_on():
    b = speaker()
    b += path('M80 46 Q92 64 80 82', stroke=G, sw=SW + 1, glow=True)
    b += path('M92 32 Q114 64 92 96', stroke=G, sw=SW + 1, glow=True)
    svg('sound_on', 128, 128, b)


def sound_off():
    b = speaker()
    b += line(82, 46, 114, 82, stroke=R, sw=SW + 3, glow=True)
    b += line(114, 46, 82, 82, stroke=R, sw=SW + 3, glow=True)
    svg('sound_off', 128, 128, b)


def settings():
    b = poly(gear(64, 64, 54, 42, 8), glow=True, fill=D1, stroke=G, sw=SW)
    b += circle(64, 64, 18, fill=BG, stroke=G, sw=SW)
    b += circle(64, 64, 30, stroke=DIM, sw=SD)
    svg('settings', 128, 128, b)


def language():
    b = circle(64, 64, 52, glow=True, fill=D1, stroke=G, sw=SW)
    b += ellipse(64, 64, 22, 52, stroke=G, sw=SD + 0.5)
    b += line(64, 12, 64, 116, stroke=G, sw=SD + 0.5)
    b += line(12, 64, 116, 64, stroke=G, sw=SD + 0.5)
    b += path('M22 36 Q64 50 106 36', stroke=G, sw=SD)
    b += path('M22 92 Q64 78 106 92', stroke=G, sw=SD)
    svg('language', 128, 128, b)


def fullscreen():
    b = ''
    for (x, y, dx, dy) in ((14, 14, 1, 1), (114, 14, -1, 1), (14, 114, 1, -1), (114, 114, -1, -1)):
        b += pline([(x, y + dy * 34), (x, y), (x + dx * 34, y)], glow=True, stroke=G, sw=SW + 3, join='miter',
                   cap='square')
    b += rect(42, 42, 44, 44, rx=4, stroke=DIM, sw=SD)
    svg('fullscreen', 128, 128, b)


def shop():
    b = ''
    b += pline([(8, 20), (26, 20), (40, 86), (104, 86)], glow=True, stroke=G, sw=SW + 1)
    b += poly([(30, 34), (116, 34), (106, 72), (38, 72)], glow=True, fill=D1, stroke=G, sw=SW)
    for x in (52, 70, 88):
        b += line(x, 38, x - 2 if x > 60 else x, 68, stroke=DIM, sw=SD)
    b += line(34, 52, 112, 52, stroke=DIM, sw=SD)
    b += circle(48, 104, 9, fill=G)
    b += circle(96, 104, 9, fill=G)
    svg('shop', 128, 128, b)


def missions():
    b = circle(64, 64, 48, glow=True, stroke=R, sw=SW)
    b += circle(64, 64, 28, stroke=R, sw=SW)
    b += circle(64, 64, 7, fill=R)
    for (x0, y0, x1, y1) in ((64, 4, 64, 28), (64, 100, 64, 124), (4, 64, 28, 64), (100, 64, 124, 64)):
        b += line(x0, y0, x1, y1, stroke=G, sw=SW + 1, glow=True)
    svg('missions', 128, 128, b)


def close():
    b = circle(64, 64, 54, glow=True, fill=D1, stroke=G, sw=SW)
    b += line(42, 42, 86, 86, stroke=G, sw=SW + 6)
    b += line(86, 42, 42, 86, stroke=G, sw=SW + 6)
    svg('close', 128, 128, b)


def back():
    b = circle(64, 64, 54, glow=True, fill=D1, stroke=G, sw=SW)
    b += pline([(62, 34), (32, 64), (62, 94)], stroke=G, sw=SW + 6)
    b += line(36, 64, 96, 64, stroke=G, sw=SW + 6)
    svg('back', 128, 128, b)


def hand():
    # a glove pointing up; bright so it reads over any panel
    d = ('M50 116 L50 92 Q36 82 30 70 Q26 62 32 58 Q38 55 46 64 L50 68 L50 22 Q50 12 59 12 Q68 12 68 22 '
         'L68 54 Q70 48 77 48 Q85 48 85 56 L85 60 Q87 54 94 55 Q101 56 101 64 L101 68 Q104 63 110 65 '
         'Q116 67 116 75 L116 92 Q116 104 106 116 Z')
    b = path(d, glow=True, fill=W, stroke=G, sw=SW)
    b += line(68, 56, 68, 74, stroke=D3, sw=SD)
    b += line(85, 60, 85, 76, stroke=D3, sw=SD)
    b += line(101, 68, 101, 80, stroke=D3, sw=SD)
    b += rect(46, 112, 74, 12, rx=3, fill=G)
    svg('hand', 128, 128, b)


def lock():
    b = circle(64, 70, 58, fill=BG, fop=0.55)
    b += path('M38 58 L38 40 Q38 14 64 14 Q90 14 90 40 L90 58', glow=True, stroke=A, sw=SW + 4)
    b += rect(26, 56, 76, 60, rx=10, glow=True, fill=AD, stroke=A, sw=SW + 1)
    b += circle(64, 80, 9, fill=A)
    b += poly([(59, 84), (69, 84), (72, 102), (56, 102)], fill=A)
    svg('lock', 128, 128, b)


def icon():
    b = rect(8, 8, 240, 240, rx=48, fill='#0a120d', stroke=G, sw=6, sop=0.9)
    b += rect(22, 22, 212, 212, rx=36, fill='url(#ic)')
    b += pline([(60, 84), (116, 128), (60, 172)], glow=True, stroke=G, sw=22, join='miter', cap='square')
    b += line(136, 176, 196, 176, glow=True, stroke=G, sw=22, cap='square')
    defs = ('<radialGradient id="ic" cx="50%" cy="50%" r="60%">'
            '<stop offset="0%" stop-color="#39ff14" stop-opacity="0.14"/>'
            '<stop offset="100%" stop-color="#39ff14" stop-opacity="0"/></radialGradient>')
    svg('icon', 256, 256, b, defs)


for fn in (terminal, coin, reputation, power, energy, fine, clock, sound_on, sound_off, settings, language, fullscreen,
           shop, missions, close, back, hand, lock, icon):
    fn()
