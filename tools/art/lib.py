"""Tiny SVG writing helpers shared by the sprite generators (nanosvg-safe subset only)."""
import math, os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites')

# palette: one family for every picture
BG = '#0a0f0c'      # near-black background
D0 = '#0d1511'      # darkest body
D1 = '#132019'      # body
D2 = '#1b2d22'      # raised body
D3 = '#26402f'      # panel lines
DIM = '#2f7a4a'     # dim terminal green
G = '#39ff14'       # neon terminal green
M = '#00ff9c'       # mint
A = '#ffb000'       # amber: coins, warnings
R = '#ff3b3b'       # red: fines, bad things
C = '#00e5ff'       # cyan accents
W = '#e8fff0'       # near-white
GR = '#7d8f84'      # grey
ST = '#46564c'      # steel
AD = '#3a2800'      # dark amber fill
RD = '#3a0d0d'      # dark red fill
CD = '#06323a'      # dark cyan fill
GD = '#0f3a1c'      # dark green fill
GOLD = '#d9a21b'    # connector gold

SW = 4.0            # main outline at a 128 canvas
SD = 2.5            # detail line at a 128 canvas


def f(v):
    if isinstance(v, float):
        s = ('%.2f' % v).rstrip('0').rstrip('.')
        return s if s not in ('-0', '') else '0'
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        out.append('%s="%s"' % (k, f(v)))
    return ' '.join(out)


def style(fill='none', stroke=None, sw=SW, op=None, fop=None, sop=None, cap='round', join='round', dash=None):
    d = dict(fill=fill)
    if stroke:
        d.update(stroke=stroke, stroke_width=sw, stroke_linecap=cap, stroke_linejoin=join)
        if dash:
            d['stroke_dasharray'] = dash
    if op is not None:
        d['opacity'] = op
    if fop is not None:
        d['fill_opacity'] = fop
    if sop is not None:
        d['stroke_opacity'] = sop
    return d


def _el(tag, geo, st, glow):
    s = ''
    if glow and st.get('stroke'):
        g = dict(st)
        g['fill'] = 'none'
        g['stroke_width'] = st['stroke_width'] + max(4.0, min(st['stroke_width'] * 1.8, 14.0))
        g['stroke_opacity'] = 0.22 * (glow if isinstance(glow, float) else 1.0)
        g.pop('opacity', None)
        g.pop('stroke_dasharray', None)
        s += '<%s %s %s/>' % (tag, attrs(**geo), attrs(**g))
    return s + '<%s %s %s/>' % (tag, attrs(**geo), attrs(**st))


def rect(x, y, w, h, rx=0, glow=False, **st):
    return _el('rect', dict(x=x, y=y, width=w, height=h, rx=rx or None), style(**st), glow)


def circle(cx, cy, r, glow=False, **st):
    return _el('circle', dict(cx=cx, cy=cy, r=r), style(**st), glow)


def ellipse(cx, cy, rx, ry, glow=False, **st):
    return _el('ellipse', dict(cx=cx, cy=cy, rx=rx, ry=ry), style(**st), glow)


def path(d, glow=False, **st):
    return _el('path', dict(d=d), style(**st), glow)


def pts(p):
    return ' '.join('%s,%s' % (f(float(x)), f(float(y))) for x, y in p)


def poly(p, glow=False, **st):
    return _el('polygon', dict(points=pts(p)), style(**st), glow)


def pline(p, glow=False, **st):
    return _el('polyline', dict(points=pts(p)), style(**st), glow)


def line(x1, y1, x2, y2, glow=False, **st):
    return _el('line', dict(x1=x1, y1=y1, x2=x2, y2=y2), style(**st), glow)


def halo(cx, cy, r, color, op=0.18):
    """A soft disc of light behind a glowing part (no filters in nanosvg)."""
    return (circle(cx, cy, r, fill=color, fop=op * 0.5) + circle(cx, cy, r * 0.72, fill=color, fop=op * 0.6)
            + circle(cx, cy, r * 0.45, fill=color, fop=op))


def led(cx, cy, r, color):
    return circle(cx, cy, r * 2.2, fill=color, fop=0.18) + circle(cx, cy, r, fill=color)


def g(body, transform=None, op=None):
    return '<g %s>%s</g>' % (attrs(transform=transform, opacity=op), body)


def arc_path(cx, cy, r, a0, a1):
    """Arc from angle a0 to a1 (degrees, 0 = up, clockwise)."""
    def p(a):
        t = math.radians(a)
        return cx + r * math.sin(t), cy - r * math.cos(t)
    x0, y0 = p(a0)
    x1, y1 = p(a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return 'M%s %s A%s %s 0 %d 1 %s %s' % (f(x0), f(y0), f(r), f(r), large, f(x1), f(y1))


def polar(cx, cy, r, a):
    t = math.radians(a)
    return cx + r * math.sin(t), cy - r * math.cos(t)


def regular(cx, cy, r, n, rot=0):
    return [polar(cx, cy, r, rot + i * 360.0 / n) for i in range(n)]


def star(cx, cy, r1, r2, n=5, rot=0):
    p = []
    for i in range(2 * n):
        p.append(polar(cx, cy, r1 if i % 2 == 0 else r2, rot + i * 180.0 / n))
    return p


def gear(cx, cy, r_out, r_in, teeth, tooth_frac=0.45):
    p = []
    step = 360.0 / teeth
    for i in range(teeth):
        a = i * step
        w = step * tooth_frac / 2
        p += [polar(cx, cy, r_in, a - step / 2 + w * 0.4), polar(cx, cy, r_out, a - w),
              polar(cx, cy, r_out, a + w), polar(cx, cy, r_in, a + step / 2 - w * 0.4)]
    return p


def fan(cx, cy, r, color, blades=7, frame=True, glow=True, sw=2.0):
    """A case or card fan seen face on; ring light in the given colour."""
    s = ''
    if glow:
        s += circle(cx, cy, r * 1.18, fill=color, fop=0.12)
    s += circle(cx, cy, r, fill=D0, stroke=color, sw=sw * 1.2)
    for i in range(blades):
        a = i * 360.0 / blades
        x0, y0 = polar(cx, cy, r * 0.28, a)
        x1, y1 = polar(cx, cy, r * 0.9, a + 28)
        xm, ym = polar(cx, cy, r * 0.75, a - 10)
        x2, y2 = polar(cx, cy, r * 0.9, a + 52)
        s += path('M%s %s Q%s %s %s %s L%s %s Z' % tuple(f(v) for v in (x0, y0, xm, ym, x1, y1, x2, y2)),
                  fill=D2, stroke=color, sw=sw * 0.5, sop=0.7)
    s += circle(cx, cy, r * 0.28, fill=D1, stroke=color, sw=sw * 0.6)
    s += circle(cx, cy, r * 0.1, fill=color)
    return s


def svg(name, w, h, body, defs=''):
    os.makedirs(OUT, exist_ok=True)
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n' % (w, h, w, h))
    if defs:
        text += '<defs>%s</defs>\n' % defs
    text += body.replace('/><', '/>\n<') + '\n</svg>\n'
    with open(os.path.join(OUT, name + '.svg'), 'w') as fh:
        fh.write(text)
    return name


# stroke font for the few words the ads show (nanosvg draws no <text>)
FONT = {
    'A': [[(0, 100), (30, 0), (60, 100)], [(12, 62), (48, 62)]],
    'E': [[(55, 0), (0, 0), (0, 100), (55, 100)], [(0, 50), (42, 50)]],
    'I': [[(30, 0), (30, 100)], [(12, 0), (48, 0)], [(12, 100), (48, 100)]],
    'K': [[(0, 0), (0, 100)], [(55, 0), (4, 58)], [(20, 42), (58, 100)]],
    'L': [[(0, 0), (0, 100), (55, 100)]],
    'N': [[(0, 100), (0, 0), (58, 100), (58, 0)]],
    'P': [[(0, 100), (0, 0), (38, 0), (56, 12), (56, 40), (38, 52), (0, 52)]],
    'T': [[(0, 0), (60, 0)], [(30, 0), (30, 100)]],
    'V': [[(0, 0), (30, 100), (60, 0)]],
}


def word(text, x, y, size, color, sw, spacing=0.32, glow=True):
    s = ''
    k = size / 100.0
    cx = x
    for ch in text:
        if ch == ' ':
            cx += 40 * k
            continue
        for stroke in FONT[ch]:
            s += pline([(cx + px * k, y + py * k) for px, py in stroke], glow=glow, stroke=color, sw=sw, cap='square',
                       join='bevel')
        cx += (60 + 100 * spacing) * k
    return s


def word_width(text, size, spacing=0.32):
    k = size / 100.0
    wdt = 0
    for ch in text:
        wdt += 40 * k if ch == ' ' else (60 + 100 * spacing) * k
    return wdt - 100 * spacing * k


def halo_e(cx, cy, rx, ry, color, op=0.18):
    """An elliptic halo, for glows that must stay inside a narrow canvas."""
    return ''.join(ellipse(cx, cy, rx * k, ry * k, fill=color, fop=op * o)
                   for k, o in ((1.0, 0.5), (0.72, 0.6), (0.45, 1.0)))
