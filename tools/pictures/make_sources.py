#!/usr/bin/env python3
"""Writes the configuration pictures (data/Pictures/VTR*.svg), the damper picture sources
(tools/pictures/damper/*.svg), the building picture sources of the air handling dialog
(tools/pictures/buildings/*.svg), their built-in twins (ui/resources/pictures/bitmap253..255.svg)
and that dialog's icon (bitmap252.svg). Run by hand after changing the drawing; the outputs are committed.

The configuration pictures carry three placeholder fills that the programs recolour by the wall's
collector and canopy types: collector #000099, canopy #00ff00, shade #4c4c4c. They appear nowhere
else in the files."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

COLLECTOR, CANOPY, SHADE = '#000099', '#00ff00', '#4c4c4c'


def ribs(x0, y0, x1, y1, step=12):
    return ''.join(f'<line x1="{x}" y1="{y0}" x2="{x}" y2="{y1}"/>' for x in range(x0 + step, x1, step))


def louvres(x, y, w, h, fill):
    lines = ''.join(f'<line x1="{x + 3}" y1="{yy}" x2="{x + w - 3}" y2="{yy}"/>' for yy in range(y + 4, y + h - 1, 4))
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" stroke="#222222" stroke-width="1.5"/>'
            f'<g stroke="#222222" stroke-width="1">{lines}</g>')


def configuration(canopy, bypass):
    col, can, sha = COLLECTOR, CANOPY, SHADE
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="320" height="220" viewBox="0 0 320 220">',
         '<rect x="0" y="0" width="320" height="220" fill="#ffffff"/>',
         # ground and building
         '<rect x="0" y="198" width="320" height="22" fill="#9fb98a"/>',
         '<polygon points="14,58 306,58 292,40 28,40" fill="#8a8f96" stroke="#444a50" stroke-width="1.5"/>',
         '<rect x="14" y="58" width="292" height="140" fill="#d8ccb4" stroke="#6b5f4a" stroke-width="1.5"/>']
    top = 96 if canopy else 72
    # the collector's depth shown as a return on its right edge (its shade without a canopy)
    if not canopy:
        s.append(f'<polygon points="284,{top} 292,{top - 6} 292,186 284,190" fill="{sha}"/>')
    s.append(f'<rect x="40" y="{top}" width="244" height="{190 - top}" fill="{col}"/>')
    s.append(f'<g stroke="#ffffff" stroke-opacity="0.28" stroke-width="1.5">{ribs(40, top, 284, 190)}</g>')
    if canopy:
        # the canopy: a sloped collector over the wall's top, its shade on the wall beneath
        s.append(f'<polygon points="40,96 284,96 284,104 40,104" fill="{sha}"/>')
        s.append('<polygon points="30,96 294,96 284,64 40,64" fill="%s"/>' % can)
        s.append('<g stroke="#ffffff" stroke-opacity="0.28" stroke-width="1.5">%s</g>' %
                 ''.join(f'<line x1="{x}" y1="66" x2="{x - 3 if x < 162 else x + 3}" y2="95"/>' for x in range(52, 284, 12)))
    # fan and duct at the collector's top
    s.append(f'<rect x="150" y="{top - 2}" width="24" height="8" fill="#7f8a94" stroke="#333333" stroke-width="1"/>')
    s.append(f'<circle cx="162" cy="{top + 14}" r="9" fill="#c7ced6" stroke="#333333" stroke-width="1.5"/>')
    if bypass == 'D':
        s.append(louvres(62, top + 8, 34, 22, '#e4e4e4'))
    elif bypass == 'R':
        s.append('<rect x="220" y="26" width="36" height="16" fill="#b8bec4" stroke="#333333" stroke-width="1.5"/>')
        s.append(louvres(224, 14, 28, 14, '#e4e4e4'))
    s.append('</svg>')
    return '\n'.join(s) + '\n'


def arrow(x1, y1, x2, y2, colour):
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    hx1, hy1 = x2 - 7 * math.cos(a - 0.45), y2 - 7 * math.sin(a - 0.45)
    hx2, hy2 = x2 - 7 * math.cos(a + 0.45), y2 - 7 * math.sin(a + 0.45)
    return (f'<path d="M{x1},{y1} L{x2},{y2} M{hx1:.1f},{hy1:.1f} L{x2},{y2} L{hx2:.1f},{hy2:.1f}" '
            f'stroke="{colour}" stroke-width="2.5" fill="none"/>')


def damper(canopy, bypass):
    """A section through the wall: the black collector before the wall, the air rising in the
    channel to the fan, and the bypass damper in the collector face (wall) or on the roof."""
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="240" height="165" viewBox="0 0 240 165">',
         '<rect x="0" y="0" width="240" height="165" fill="#ffffff"/>',
         '<rect x="0" y="150" width="240" height="15" fill="#9fb98a"/>',
         # inside of the building, its wall and roof
         '<rect x="152" y="40" width="88" height="110" fill="#efe6d4"/>',
         '<rect x="146" y="40" width="6" height="110" fill="#b09a7a"/>',
         '<rect x="112" y="34" width="128" height="6" fill="#8a8f96"/>']
    # the collector plate and the closed top of its channel
    s.append('<rect x="118" y="58" width="4" height="92" fill="#1a1a1a"/>')
    if bypass == 'R':
        # the channel rises through the roof to the damper on top
        s.append('<rect x="118" y="26" width="4" height="32" fill="#7f8a94"/>')
        s.append('<rect x="112" y="8" width="40" height="18" fill="#b8bec4" stroke="#222222" stroke-width="1.5"/>')
        s.append('<g stroke="#222222" stroke-width="1.5">' +
                 ''.join(f'<line x1="{x}" y1="10" x2="{x + 5}" y2="24"/>' for x in range(116, 148, 6)) + '</g>')
        s.append('<rect x="112" y="26" width="40" height="8" fill="#7f8a94"/>')
        s.append(arrow(132, 0, 132, 44, '#2050c0'))
    else:
        s.append('<polygon points="118,58 146,46 146,50 122,62" fill="#7f8a94"/>')
    if canopy:
        s.append('<polygon points="84,44 118,56 118,60 84,48" fill="#1a1a1a"/>')
        s.append('<polygon points="84,48 118,60 118,64 90,54" fill="#555555"/>')
    if bypass == 'D':
        s.append('<rect x="106" y="66" width="16" height="26" fill="#b8bec4" stroke="#222222" stroke-width="1.5"/>')
        s.append('<g stroke="#222222" stroke-width="1.5">' +
                 ''.join(f'<line x1="108" y1="{y}" x2="120" y2="{y + 4}"/>' for y in range(69, 90, 5)) + '</g>')
        s.append(arrow(80, 79, 136, 79, '#2050c0'))
    # the fan inside and the air rising in the channel from the bottom
    s.append('<rect x="146" y="60" width="28" height="16" fill="#c7ced6" stroke="#333333" stroke-width="1"/>')
    s.append('<circle cx="188" cy="68" r="13" fill="#c7ced6" stroke="#333333" stroke-width="1.5"/>')
    s.append('<path d="M188,68 L188,57 A11,11 0 0 1 197,63 Z M188,68 L196,75 A11,11 0 0 1 184,79 Z '
             'M188,68 L178,72 A11,11 0 0 1 181,59 Z" fill="#40607a"/>')
    s.append(arrow(100, 148, 112, 146, '#c03020'))
    s.append(arrow(134, 144, 134, 96, '#c03020'))
    s.append(arrow(204, 68, 232, 68, '#c03020'))
    s.append('</svg>')
    return '\n'.join(s) + '\n'


# The building pictures: 520 x 330, the air handling dialog's fields laid over them (their places
# in project/air_handling_edit.cpp). No text: the fields and the help line say what is what.
BW, BH = 520, 330
SKY, GROUND, BODY, BODY_EDGE, ROOF = '#eef4fa', '#9fb98a', '#e6dcc6', '#6b5f4a', '#8a8f96'
DUCT, DUCT_EDGE, COLL, AIR_COLD, AIR_WARM = '#c7ced6', '#4a525a', '#1a1a1a', '#2050c0', '#c03020'


def fan(cx, cy, r=12):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{DUCT}" stroke="#333333" stroke-width="1.5"/>'
            f'<path d="M{cx},{cy} L{cx},{cy - r + 2} A{r - 2},{r - 2} 0 0 1 {cx + r * 0.8:.1f},{cy - r * 0.35:.1f} Z '
            f'M{cx},{cy} L{cx + r * 0.7:.1f},{cy + r * 0.6:.1f} A{r - 2},{r - 2} 0 0 1 {cx - r * 0.35:.1f},{cy + r * 0.8:.1f} Z '
            f'M{cx},{cy} L{cx - r * 0.85:.1f},{cy + r * 0.3:.1f} A{r - 2},{r - 2} 0 0 1 {cx - r * 0.5:.1f},{cy - r * 0.75:.1f} Z" '
            f'fill="#40607a"/>')


def duct(x, y, w, h):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{DUCT}" stroke="{DUCT_EDGE}" stroke-width="1.5"/>'


def vanes(x, y, w, h):
    """A flow straightener: a honeycomb of vanes across a duct."""
    lines = ''.join(f'<line x1="{x + 2}" y1="{yy}" x2="{x + w - 2}" y2="{yy}"/>' for yy in range(y + 3, y + h - 1, 3))
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#f4f4f4" stroke="#222222" stroke-width="1.5"/>'
            f'<g stroke="#222222" stroke-width="1">{lines}</g>')


def taper(x0, y0, x1, y1, mouth, throat, horizontal=True):
    """A tapered (bell-mouth) inlet widening from the throat at (x1, y1) to the mouth at (x0, y0)."""
    if horizontal:
        pts = f'{x0},{y0 - mouth / 2} {x1},{y1 - throat / 2} {x1},{y1 + throat / 2} {x0},{y0 + mouth / 2}'
    else:
        pts = f'{x0 - mouth / 2},{y0} {x1 - throat / 2},{y1} {x1 + throat / 2},{y1} {x0 + mouth / 2},{y0}'
    return f'<polygon points="{pts}" fill="#b5bec8" stroke="#222222" stroke-width="1.5"/>'


def thermometer(x, y):
    return (f'<rect x="{x}" y="{y}" width="5" height="16" rx="2" fill="#ffffff" stroke="#333333" stroke-width="1"/>'
            f'<circle cx="{x + 2.5}" cy="{y + 18}" r="4" fill="{AIR_WARM}" stroke="#333333" stroke-width="1"/>'
            f'<rect x="{x + 1.5}" y="{y + 6}" width="2" height="12" fill="{AIR_WARM}"/>')


def hatch(x, y, w, h, colour='#a08660'):
    """Insulation: a light band with diagonal strokes kept inside it."""
    lines = []
    for i in range(-h, w, 6):
        t0, t1 = max(0, -i), min(h, w - i)
        if t1 > t0:
            lines.append(f'<line x1="{x + i + t0}" y1="{y + h - t0}" x2="{x + i + t1}" y2="{y + h - t1}"/>')
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#f3e3b0"/>'
            f'<g stroke="{colour}" stroke-width="1.2">{"".join(lines)}</g>')


def collector(x, y, w, h):
    holes = ''.join(f'<circle cx="{x + w / 2}" cy="{yy}" r="1" fill="#666666"/>' for yy in range(y + 6, y + h, 8))
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{COLL}"/>{holes}'


def fan_count_glyph():
    """The fan systems: a fan and a multiplication cross left of the count field."""
    return fan(150, 50, 11) + ('<path d="M164,45 L172,55 M172,45 L164,55" stroke="#333333" stroke-width="2"/>')


def heater(x, y, w, h):
    flame = (f'<path d="M{x + w / 2},{y + h - 6} C{x + w / 2 - 10},{y + h - 14} {x + w / 2 - 2},{y + h - 22} '
             f'{x + w / 2},{y + h - 30} C{x + w / 2 + 4},{y + h - 20} {x + w / 2 + 10},{y + h - 16} {x + w / 2},{y + h - 6} Z" '
             f'fill="#f08020" stroke="#a04010" stroke-width="1"/>')
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#d0b0a0" stroke="#333333" stroke-width="1.5"/>' + flame


def svg_open():
    return [f'<svg xmlns="http://www.w3.org/2000/svg" width="{BW}" height="{BH}" viewBox="0 0 {BW} {BH}">',
            f'<rect x="0" y="0" width="{BW}" height="{BH}" fill="{SKY}"/>',
            f'<rect x="0" y="318" width="{BW}" height="12" fill="{GROUND}"/>',
            fan_count_glyph()]


def industrial(straightener, tapered):
    """Destratification and make-up air: the collector on the left wall feeds a fan near the ceiling
    that blows along a perforated distribution duct; exhaust fan on the roof, unit heater below."""
    s = svg_open()
    s += [f'<rect x="30" y="108" width="475" height="210" fill="{BODY}" stroke="{BODY_EDGE}" stroke-width="1.5"/>',
          f'<rect x="24" y="100" width="487" height="9" fill="{ROOF}"/>',
          hatch(290, 100, 60, 9),                     # roof insulation (roof R-value)
          hatch(31, 230, 7, 88),                      # wall insulation (wall R-value)
          collector(14, 118, 10, 160),
          duct(24, 118, 36, 12)]
    if tapered:
        s.append(taper(56, 150, 70, 150, 34, 18))
    else:
        s.append(duct(58, 141, 12, 18))
    s += [f'<rect x="70" y="132" width="80" height="38" fill="#b8c2cc" stroke="#333333" stroke-width="1.5"/>',
          duct(60, 118, 10, 30), fan(110, 151, 14),
          duct(150, 140, 330, 20)]
    s.append('<g fill="#555555">' + ''.join(f'<circle cx="{x}" cy="157" r="1.6"/>' for x in range(200, 480, 14)) + '</g>')
    if straightener:
        s.append(vanes(154, 141, 26, 18))
    for x in (215, 245, 300, 380, 440):
        s.append(arrow(x, 162, x, 190 if x not in (215, 245) else 192, AIR_WARM))
    s.append(arrow(2, 200, 12, 200, AIR_COLD))
    # ceiling temperature, exhaust fan and its draw, indoor temperature, unit heater
    s += [thermometer(345, 112), thermometer(345, 268),
          f'<path d="M450,100 L450,86 Q465,74 480,86 L480,100 Z" fill="#b8bec4" stroke="#333333" stroke-width="1.5"/>',
          duct(458, 109, 14, 0), arrow(465, 95, 465, 52, AIR_COLD),
          arrow(492, 128, 492, 112, AIR_COLD),
          heater(435, 258, 55, 45)]
    s.append('</svg>')
    return '\n'.join(s) + '\n'


def commercial(roof_top, recirc, tapered):
    """Ventilation air preheating: the collector on the left wall feeds a fan on the roof; the air
    handling unit (with its heater) sits on the roof or in the building and supplies the rooms."""
    s = svg_open()
    s += [f'<rect x="30" y="120" width="475" height="198" fill="{BODY}" stroke="{BODY_EDGE}" stroke-width="1.5"/>',
          f'<rect x="24" y="112" width="487" height="9" fill="{ROOF}"/>',
          hatch(31, 250, 7, 68),
          collector(14, 126, 10, 152),
          duct(14, 60, 12, 66)]
    # the fan on the roof, the collector air rising to it
    if tapered:
        s.append(taper(26, 66, 44, 66, 22, 12))
    else:
        s.append(duct(26, 60, 18, 12))
    s += [f'<rect x="44" y="56" width="50" height="56" fill="#b8c2cc" stroke="#333333" stroke-width="1.5"/>',
          fan(69, 84, 14), arrow(19, 280, 19, 130, AIR_WARM)]
    if roof_top:
        s += [duct(94, 100, 132, 12),
              f'<rect x="226" y="70" width="166" height="42" fill="#c9b6a6" stroke="#333333" stroke-width="1.5"/>',
              heater(354, 72, 34, 38),
              duct(290, 112, 26, 40), duct(290, 150, 146, 14)]
        for x in (360, 400):
            s.append(arrow(x, 165, x, 190, AIR_WARM))
        if recirc:
            s += [duct(178, 121, 14, 160), duct(150, 278, 42, 16), duct(178, 112, 48, 10),
                  arrow(185, 270, 185, 130, AIR_COLD)]
    else:
        s += [duct(94, 100, 100, 12), duct(182, 112, 12, 142),
              f'<rect x="226" y="226" width="128" height="58" fill="#c9b6a6" stroke="#333333" stroke-width="1.5"/>',
              duct(194, 240, 32, 14), heater(296, 232, 44, 40),
              duct(340, 172, 14, 58), duct(340, 170, 106, 14)]
        for x in (400, 436):
            s.append(arrow(x, 186, x, 212, AIR_WARM))
        if recirc:
            s += [duct(150, 276, 76, 16), arrow(150, 300, 178, 286, AIR_COLD)]
    s += [thermometer(436, 298)]
    s.append('</svg>')
    return '\n'.join(s) + '\n'


def crop_dry(straightener, tapered):
    """Process air heating: the collector on a shed feeds a fan, the heater lifts the air to the
    drying temperature, and it is blown into the grain bin."""
    s = svg_open()
    s += [f'<rect x="30" y="140" width="96" height="178" fill="{BODY}" stroke="{BODY_EDGE}" stroke-width="1.5"/>',
          '<polygon points="22,142 134,142 110,128 46,128" fill="#8a8f96"/>',
          collector(14, 150, 10, 130),
          duct(14, 186, 18, 12)]
    if tapered:
        s.append(taper(30, 192, 46, 192, 24, 14))
    else:
        s.append(duct(30, 186, 16, 12))
    s += [f'<rect x="46" y="176" width="46" height="34" fill="#b8c2cc" stroke="#333333" stroke-width="1.5"/>',
          fan(69, 193, 13),
          duct(92, 188, 238, 16)]
    if straightener:
        s.append(vanes(110, 189, 28, 14))
    s += [duct(314, 204, 16, 60), duct(314, 260, 40, 16),
          heater(350, 250, 48, 52), duct(398, 262, 20, 16),
          # the grain bin: a cylinder under a cone
          '<rect x="418" y="215" width="92" height="103" fill="#c8ccd0" stroke="#444444" stroke-width="1.5"/>',
          '<polygon points="412,215 516,215 464,190" fill="#a8acb0" stroke="#444444" stroke-width="1.5"/>',
          '<g stroke="#8a8e92" stroke-width="1">' + ''.join(f'<line x1="418" y1="{y}" x2="510" y2="{y}"/>' for y in range(230, 318, 15)) + '</g>',
          arrow(440, 290, 470, 235, AIR_WARM), arrow(2, 230, 12, 230, AIR_COLD),
          thermometer(328, 296)]
    s.append('</svg>')
    return '\n'.join(s) + '\n'


def go_on_icon():
    """The icon of the button that goes on to the collector dialog: a collector wall and an arrow."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            '<rect x="3" y="4" width="12" height="24" fill="#1a1a1a"/>\n'
            '<g fill="#777777"><circle cx="9" cy="9" r="1"/><circle cx="9" cy="15" r="1"/><circle cx="9" cy="21" r="1"/></g>\n'
            '<path d="M18,16 L29,16 M24,11 L29,16 L24,21" stroke="#c03020" stroke-width="3" fill="none"/>\n'
            '</svg>\n')


def buildings():
    """The 16 pictures under their program names and the three built-ins (every option off but
    roof top and recirculation)."""
    yn = lambda on: 'Y' if on else 'N'
    out = {}
    for a in (False, True):
        for b in (False, True):
            out[f'Industrial  {yn(a)}{yn(b)}'] = industrial(a, b)
            out[f'Crop Dry  {yn(a)}{yn(b)}'] = crop_dry(a, b)
            for c in (False, True):
                out[f'Commercial  {yn(a)}{yn(b)}{yn(c)}'] = commercial(a, b, c)
    builtin = {253: industrial(False, False), 255: commercial(True, True, False), 254: crop_dry(False, False)}
    return out, builtin


def main():
    for canopy in (True, False):
        for bypass in 'DRN':
            name = 'VTR' + ('C' if canopy else 'N') + bypass
            with open(os.path.join(ROOT, 'data', 'Pictures', name + '.svg'), 'w') as f:
                f.write(configuration(canopy, bypass))
            name = 'Damper ' + ('Y' if canopy else 'N') + {'D': 'W', 'R': 'R', 'N': 'N'}[bypass] + ' Blk' + \
                     ('Blk' if canopy else '')
            with open(os.path.join(HERE, 'damper', name + '.svg'), 'w') as f:
                f.write(damper(canopy, bypass))
    pictures, builtin = buildings()
    os.makedirs(os.path.join(HERE, 'buildings'), exist_ok=True)
    for name, text in pictures.items():
        with open(os.path.join(HERE, 'buildings', name + '.svg'), 'w') as f:
            f.write(text)
    resources = os.path.join(ROOT, 'ui', 'resources', 'pictures')
    for number, text in builtin.items():
        with open(os.path.join(resources, f'bitmap{number}.svg'), 'w') as f:
            f.write(text)
    with open(os.path.join(resources, 'bitmap252.svg'), 'w') as f:
        f.write(go_on_icon())


if __name__ == '__main__':
    main()
