from lib import *
import random

# two invented sponsors for the simulated ad overlays; lettering drawn with strokes. No
# pill with a play arrow: in the overlay nothing of the picture takes a tap, so nothing of it
# looks like a button (the overlay's own Skip and Close are the controls).


def ad_primary():
    # KVANT: a fictional energy drink
    b = rect(0, 0, 1280, 720, fill='#050a07')
    b += rect(0, 0, 1280, 720, fill='url(#bgp)')
    rnd = random.Random(5)
    for _ in range(14):
        x = rnd.uniform(-200, 1280)
        w = rnd.uniform(20, 90)
        b += poly([(x, 720), (x + w, 720), (x + w + 420, 0), (x + 420, 0)], fill=rnd.choice([G, C, G]),
                  fop=rnd.uniform(0.03, 0.08))
    # the can
    b += ellipse(310, 668, 150, 20, fill='#000000', fop=0.6)
    b += rect(190, 110, 240, 550, rx=36, glow=True, fill=D1, stroke=G, sw=8)
    b += rect(206, 96, 208, 34, rx=16, fill=ST, stroke=GR, sw=5)
    b += rect(206, 640, 208, 30, rx=14, fill=ST, stroke=GR, sw=5)
    b += rect(190, 200, 240, 330, fill=G, fop=0.12)
    b += line(190, 200, 430, 200, stroke=G, sw=5)
    b += line(190, 530, 430, 530, stroke=G, sw=5)
    b += halo(310, 365, 150, A, 0.2)
    b += poly([(330, 220), (240, 380), (300, 380), (276, 510), (384, 330), (320, 330), (352, 220)], glow=True,
              fill=A, stroke=A, sw=6)
    b += path('M220 150 L220 620', stroke=W, sw=10, sop=0.12)
    b += word('KVANT', 218, 566, 40, G, 6, glow=False)
    # name and the slogan bars
    b += word('KVANT', 540, 150, 160, G, 22)
    b += rect(540, 372, 560, 16, rx=8, fill=A)
    b += rect(540, 408, 420, 16, rx=8, fill=G, fop=0.6)
    b += rect(540, 444, 480, 16, rx=8, fill=G, fop=0.4)
    for k in range(5):
        b += rect(540 + k * 70, 500, 54, 90, rx=8, fill=G if k < 4 else D2, stroke=G, sw=4)
    defs = ('<radialGradient id="bgp" cx="30%" cy="50%" r="70%">'
            '<stop offset="0%" stop-color="#39ff14" stop-opacity="0.22"/>'
            '<stop offset="100%" stop-color="#39ff14" stop-opacity="0"/></radialGradient>')
    svg('ad_primary', 1280, 720, b, defs)


def ad_second():
    # VEIL VPN: a fictional private network
    b = rect(0, 0, 1280, 720, fill='#04080a')
    b += rect(0, 0, 1280, 720, fill='url(#bgs)')
    rnd = random.Random(9)
    nodes = [(rnd.uniform(560, 1260), rnd.uniform(20, 700)) for _ in range(22)]
    for i, (x, y) in enumerate(nodes):
        j = (i * 7 + 3) % len(nodes)
        b += line(x, y, nodes[j][0], nodes[j][1], stroke=C, sw=2, sop=0.18)
    for (x, y) in nodes:
        b += circle(x, y, 5, fill=C, fop=0.5)
    # globe behind the shield
    b += circle(330, 360, 250, stroke=C, sw=3, sop=0.3)
    b += ellipse(330, 360, 110, 250, stroke=C, sw=3, sop=0.3)
    b += line(80, 360, 580, 360, stroke=C, sw=3, sop=0.3)
    b += path('M110 240 Q330 290 550 240', stroke=C, sw=3, sop=0.3)
    b += path('M110 480 Q330 430 550 480', stroke=C, sw=3, sop=0.3)
    # the shield with a half-closed eye: what the veil hides
    b += path('M330 130 L490 190 L490 340 Q490 510 330 600 Q170 510 170 340 L170 190 Z', glow=True, fill=CD,
              stroke=C, sw=10)
    b += path('M230 360 Q330 270 430 360 Q330 440 230 360 Z', fill=W)
    b += circle(330, 362, 40, fill=C)
    b += circle(330, 362, 18, fill=BG)
    b += path('M226 360 Q330 250 434 360 L434 346 Q330 232 226 346 Z', fill=CD, stroke=C, sw=8)
    b += path('M226 352 Q330 246 434 352', stroke=C, sw=10)
    for k in range(5):
        x = 250 + k * 40
        b += line(x, 388 + abs(k - 2) * -6, x - 6 + k * 3, 414 + abs(k - 2) * -6, stroke=C, sw=6)
    b += word('VEIL', 640, 150, 170, C, 22)
    b += word('VPN', 650, 390, 90, G, 14)
    b += rect(650, 520, 300, 14, rx=7, fill=C, fop=0.6)
    b += rect(650, 552, 220, 14, rx=7, fill=C, fop=0.35)
    defs = ('<radialGradient id="bgs" cx="26%" cy="50%" r="70%">'
            '<stop offset="0%" stop-color="#00e5ff" stop-opacity="0.20"/>'
            '<stop offset="100%" stop-color="#00e5ff" stop-opacity="0"/></radialGradient>')
    svg('ad_second', 1280, 720, b, defs)


ad_primary()
ad_second()
