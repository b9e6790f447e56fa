#!/usr/bin/python3
"""Renders the mahjong table's layouts headless with the UI-test viewer and tiles the
screenshots into one contact sheet, to look at the table without a game running.

Usage: /usr/bin/python3 tools/assets/gen_table_sheet.py [--kivmj build/bin/kivmj]
           [--out build/table_sheet] [--frames 10]
Each preview is a scene file written into the output folder: it loads the table's files
and lays sample hands, melds and discards out with the templates, positions and steps of
the layout (the same arithmetic as the seat display), then opens one panel or another.
The screenshots and the sheet "table_screens.png" go to the output folder; nothing here
is committed.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_lobby_sheet import render, tile  # noqa: E402
import gen_lobby_sheet  # noqa: E402
from gen_table_layout import SEATS  # noqa: E402

FILES = ["GameZelmo/xml/GameScence.xml"]


def code(card):
    return "%d%d" % ((card >> 4) + 1, card & 15)


WILD, PI = 0x35, 0x19  # the previews' wild and pi cards


def widget(name, skin, pos, z, props=()):
    out = ['<Widget Name="%s" SkinTempName="%s">' % (name, skin),
           '<Property Key="Pos" Value="%g %g"/>' % pos, '<Property Key="Oder" Value="%d"/>' % z]
    out += ['<Property Key="%s" Value="%s"/>' % kv for kv in props]
    # A card image of the wild or the pi card gets its mark, as the seat draws it.
    for key, value in props:
        if key == "ImagicTexture" and value.endswith(("%s.png" % code(WILD), "%s.png" % code(PI))):
            prefix = value[:-len("00.png")]
            suffix = "jing" if value.endswith("%s.png" % code(WILD)) else "gang"
            out.append('<Widget Name="Mark" SkinTempName="%s%s"/>' % (prefix, suffix))
    return "\n".join(out) + "</Widget>"


def hand(v, melds, cards, reveal=False):
    """Hand widgets of view v: melds are (kind, card, face-down child or None)."""
    s = SEATS[v]
    x, y = s["hand"]
    if v == 1:
        y += (4 - len(melds)) * 6
    if v == 3:
        y -= (4 - len(melds)) * 6
    z, out = 0, []
    for kind, card, down in melds:
        props = []
        for i in range(4 if kind == "GANG" else 3):
            shown = "00" if i == down else code(card)
            props.append(("ChildProperty", "Card%d:ImagicTexture:%s%s.png" % (i, s["meld_img"], shown)))
        out.append(widget("ZELMO_%s_%d" % (kind, v), "ZELMO_%s_%d" % (kind, v), (x, y), z, props))
        x += 3 * s["weave_add"][0]
        y += 3 * s["weave_add"][1]
        z += s["order"]
    newin = 3 * len(melds) + len(cards) == 14
    for i, card in enumerate(cards):
        props = []
        if v == 0:
            props.append(("ImagicTexture", "%s%s.png" % (s["imagic"], code(card))))
        elif reveal:
            props += [("ImagicTexture", "%s%s.png" % (s["ming"], code(card))), ("Scale", str(s["hu_scale"]))]
        out.append(widget("ZELMO_HAND_%d" % v, "ZELMO_HAND_%d" % v, (x, y), z, props))
        step = s["newin"] if newin and i == len(cards) - 2 else s["hand_add"]
        x, y, z = x + step[0], y + step[1], z + s["order"]
    return '<MoveWidget Name="Player%d:CardNode1">%s</MoveWidget>' % (v, "\n".join(out))


def discards(v, cards):
    s = SEATS[v]
    row_len = 16 if v in (0, 2) else 7
    out = []
    for n, card in enumerate(cards):
        r, c = divmod(n, row_len)
        pos = (s["out"][0] + c * s["out_add"][0] + r * s["next_add"][0],
               s["out"][1] + c * s["out_add"][1] + r * s["next_add"][1])
        out.append(widget("ZELMO_OUT_%d" % v, "ZELMO_OUT_%d" % v, pos, n * s["out_order"],
                          [("ImagicTexture", "%s%s.png" % (s["out_img"], code(card)))]))
    last = pos
    return '<MoveWidget Name="Player%d:CardNode2">%s</MoveWidget>' % (v, "\n".join(out)), last


def show(*names):
    return "\n".join('<ChildProperty Name="%s" Key="Visible" Value="true"/>' % n for n in names)


def text(name, value):
    return '<ChildProperty Name="%s" Key="ShowTxt" Value="%s"/>' % (name, value)


def seated():
    out = []
    for v, name in enumerate(["小龙女", "牌运亨通", "东风", "老王"]):
        out.append('<MoveWidget Name="Player%d">%s%s%s</MoveWidget>' % (
            v, show("HeadImagic", "Name", "GoldImagic"), text("Name", name), text("GoldTxt", str(12 - 7 * v))))
    return "\n".join(out)


def table(inner):
    return """<?xml version="1.0" encoding="UTF-8"?>
<Scence>
  <Widget Name="PreviewTable" SkinTempName="Node">
    <ScenceXml File="GameZelmo/xml/GameScence.xml"/>
    <ScenceXml File="GameZelmo/xml/KivGamePrivateScence.xml"/>
    <MoveWidget Name="GameTypeScenceNode">
      <Widget Name="PreviewKind" SkinTempName="Node"><ScenceXml File="GameZelmo/xml/GameScence_THJ.xml"/></Widget>
      <Widget Name="PreviewSet" SkinTempName="Node"><ScenceXml File="GameZelmo/xml/GameSetScence.xml"/></Widget>
    </MoveWidget>
    <Widget Name="PreviewMaster" SkinTempName="Node"><ScenceXml File="GameZelmo/xml/MasterGameScence.xml"/></Widget>
    <Widget Name="PreviewRecord" SkinTempName="Node"><ScenceXml File="Script/KivGameRecordChild.xml"/></Widget>
  </Widget>
  %s
  %s
</Scence>
""" % (show("GameZelmoPlane"), inner)


def mid_deal(action=False, chow=False):
    parts = [seated(), show("TimeNode", "TimePoint0", "LastCardNode", "PrivateInfo", "RoomGameRule0", "RoomGameRule1"),
             '<ChildProperty Name="MagicCard" Key="ImagicTexture" Value="GameZelmo/2/mingmah_%s.png"/>' % code(WILD),
             '<ChildProperty Name="MagicCardPi" Key="ImagicTexture" Value="GameZelmo/2/mingmah_%s.png"/>' % code(PI),
             '<ChildProperty Name="GoldRoomInfo" Key="Visible" Value="false"/>',
             text("LastCardCout", "47"), text("RoomID", "284017"), text("RoomNum", "3/8"),
             text("RoomGameRule0", "红中赖子"), text("RoomGameRule1", "抓2鸟"),
             '<MoveWidget Name="Player0">%s</MoveWidget>' % show("Zhuang"),
             '<MoveWidget Name="Player2">%s</MoveWidget>' % show("FangZhu"),
             '<MoveWidget Name="Player3">%s</MoveWidget>' % show("TuoGuanImagic"),
             hand(0, [("PENG", 0x15, None)], [0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x26, 0x27, 0x28, 0x35, 0x35]),
             hand(1, [("PENG", 0x24, 1)], [0] * 10 + [0]),
             hand(2, [("GANG", 0x31, None), ("PENG", 0x09, 2)], [0] * 7),
             hand(3, [], [0] * 13)]
    samples = {0: [0x01, 0x19, 0x22, 0x34, 0x07, 0x15, 0x29, 0x33, 0x36],
               1: [0x11, 0x23, 0x05, 0x37, 0x18, 0x28, 0x02, 0x31, 0x14],
               2: [0x26, 0x06, 0x32, 0x17, 0x21, 0x09, 0x35],
               3: [0x13, 0x27, 0x04, 0x16, 0x36, 0x25, 0x08, 0x34]}
    for v, cards in samples.items():
        xml, last = discards(v, cards)
        parts.append(xml)
        if v == 2:
            parts.append('<ChildProperty Name="Player2:MJPoint" Key="Pos" Value="%g %g"/>' % last)
            parts.append('<ChildProperty Name="Player2:MJPoint" Key="Visible" Value="true"/>')
    if action:
        parts += [show("SelfActionNode"),
                  '<ChildProperty Name="ZelmoButton_GuoAction" Key="Pos" Value="1030 240"/>',
                  '<ChildProperty Name="ZelmoButton_ChiAction" Key="Pos" Value="880 240"/>',
                  '<ChildProperty Name="ZelmoButton_PengAction" Key="Pos" Value="730 240"/>',
                  show("ZelmoButton_GuoAction", "ZelmoButton_ChiAction", "ZelmoButton_PengAction",
                       "ZelmoButton_ChiAction_Card", "ZelmoButton_PengAction_Card"),
                  '<ChildProperty Name="ZelmoButton_ChiAction_Card" Key="ImagicTexture" Value="GameZelmo/2/mingmah_36.png"/>',
                  '<ChildProperty Name="ZelmoButton_PengAction_Card" Key="ImagicTexture" Value="GameZelmo/2/mingmah_36.png"/>']
    if chow:
        parts.append(show("ChiCardBg", "Chi_Card_Temp0", "Chi_Card_Temp1"))
        for item, cards in ((0, (0x06, 0x05, 0x07)), (1, (0x03, 0x05, 0x04))):
            for i, card in enumerate(cards):
                parts.append('<ChildProperty Name="Chi_Card_Temp%d:ZelmoButton_ChiCard%d" Key="NomalTexture" '
                             'Value="GameZelmo/2/mingmah_%s.png"/>' % (item, i, code(card)))
    return table("\n".join(parts))


def settlement():
    parts = [seated(), show("GameJieSuanNode", "JieSuanNiaoNode", "Jiesuan_HuType")]
    names = ["小龙女", "牌运亨通", "东风", "老王"]
    scores = ["+24", "-8", "-8", "-8"]
    for i in range(4):
        parts.append('<MoveWidget Name="JieSuanInfo%d">%s%s%s</MoveWidget>' % (
            i, text("Jiesuan_Nicke", names[i]), text("Jiesuan_GoldNum", scores[i]),
            text("Jiesuan_HuType", "碰碰胡 中鸟2个" if i == 0 else "")))
    parts.append('<ChildProperty Name="JieSuanInfo0:JieSuan_Hu" Key="Visible" Value="true"/>')
    parts.append('<ChildProperty Name="JieSuanInfo0:JieSuan_Zhuang" Key="Visible" Value="true"/>')
    parts.append('<ChildProperty Name="JieSuanInfo0:Jiesuan_HuType" Key="Pos" Value="290 562"/>')
    parts.append(text("JieSuan_JuShu", "第3局"))
    for i in range(4):
        cards = [0x01, 0x02, 0x03, 0x11, 0x11, 0x11, 0x24, 0x25, 0x26, 0x33, 0x33, 0x07, 0x08, 0x09][:14 - 3 * (i % 2)]
        out = []
        for n, card in enumerate(cards):
            out.append(widget("ZELMO_HAND_0", "ZELMO_HAND_0", (n * 76, 0), n,
                              [("ImagicTexture", "GameZelmo/2/mingmah_%s.png" % code(card))]))
        parts.append('<MoveWidget Name="JieSuanInfo%d:JieSuanCardNode">%s</MoveWidget>' % (i, "\n".join(out)))
    birds = []
    for n, card in enumerate((0x05, 0x12, 0x29, 0x34)):
        tint = [("Color", "200 200 0")] if n in (0, 2) else []
        birds.append(widget("ZELMO_HAND_0", "ZELMO_HAND_0", (n * 84, 0), n,
                            [("ImagicTexture", "GameZelmo/2/mingmah_%s.png" % code(card))] + tint))
    parts.append('<MoveWidget Name="JieSuan_CardNiao">%s</MoveWidget>' % "\n".join(birds))
    return table("\n".join(parts))


def panels(which):
    parts = [seated(), show(which)]
    if which == "GameTalkPlane":
        rows = ["快点出牌啊，等得花儿都谢了", "不要走，决战到天亮", "你的牌打得也太好了", "大家好，很高兴见到各位"]
        items = [widget("TalkRow%d" % i, "ZelmoGameTalkListItem", (770, 634 - 60 * i), 5,
                        [("ChildProperty", "TalkListItemTxt:ShowTxt:" + t)]) for i, t in enumerate(rows)]
        parts.append('<MoveWidget Name="GameTalkPlane">%s</MoveWidget>' % "\n".join(items))
    if which == "PrivateDismissPlane":
        for r, (n, st) in enumerate((("小龙女", "已同意"), ("牌运亨通", "已拒绝"), ("东风", ""), ("老王", ""))):
            parts += [text("DissPrivateName%d" % r, n), text("DissPrivateState%d" % r, st)]
        parts.append(text("DissPrivateStateWaiteTime", "287"))
    if which == "PrivateEndPlane":
        for v, n in enumerate(["小龙女", "牌运亨通", "东风", "老王"]):
            parts.append('<MoveWidget Name="PrivateEndPlayer%d">%s%s%s</MoveWidget>' % (
                v, text("Name", n), text("ID", "10004%d" % v), text("TotalScore", str(30 - 10 * v))))
        parts.append('<ChildProperty Name="PrivateEndPlayer0:DaYingJia" Key="Visible" Value="true"/>')
        parts.append('<ChildProperty Name="PrivateEndPlayer2:ZuiJiaPaoShou" Key="Visible" Value="true"/>')
    if which == "GameRecordControlPlane":
        parts.append(text("GameRecordPercentTxt", "42%"))
        parts.append(hand(1, [], [0x01, 0x05, 0x09, 0x13, 0x14, 0x22, 0x23, 0x27, 0x31, 0x32, 0x33, 0x36, 0x37], True))
        parts.append(hand(2, [], [0x02, 0x03, 0x04, 0x15, 0x15, 0x21, 0x24, 0x27, 0x28, 0x29, 0x34, 0x35, 0x35], True))
        parts.append(hand(3, [], [0x06, 0x07, 0x08, 0x11, 0x16, 0x17, 0x18, 0x25, 0x26, 0x26, 0x31, 0x33, 0x34], True))
        parts.append(hand(0, [], [0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x26, 0x27, 0x28, 0x35, 0x35, 0x19, 0x19]))
    if which == "GameMaterPlane":
        grid = []
        x, y = 0, 100
        for i in range(34):
            if i % 9 == 0:
                y, x = y - 74, 0
            card = ((i // 9) << 4) | (i % 9 + 1)
            grid.append(widget("QUOLB_MASTER_LEFTCARD", "QUOLB_MASTER_LEFTCARD", (x, y), i,
                               [("NomalTexture", "GameZelmo/2/mingmah_%s.png" % code(card)), ("Scale", "0.6"),
                                ("ChildProperty", "LeftNum:ShowTxt:%d" % (i % 4 + 1))]))
            x += 58
        parts.append('<MoveWidget Name="MasterCardNode">%s</MoveWidget>' % "\n".join(grid))
        parts.append(show("MasterCheakCard"))
        parts.append('<ChildProperty Name="MasterCheakCard" Key="ImagicTexture" Value="GameZelmo/2/mingmah_35.png"/>')
    return table("\n".join(parts))


def talk():
    parts = [seated(), show("TimeNode", "LastCardNode")]
    for v in range(4):
        parts.append('<MoveWidget Name="Player%d">%s%s%s</MoveWidget>' % (
            v, show("TalkTxtNode", "TalkTxt", "TalkFile", "ReadyState", "Zhuang", "Offline" if v == 2 else "TalkFile"),
            text("TalkTxt", "大家好，很高兴见到各位"),
            '<ChildProperty Name="TalkTxt" Key="Pos" Value="0 8"/>'))
        parts.append('<MoveWidget Name="Player%d:AnimateNode">%s</MoveWidget>' % (
            v, widget("THJActionAni", "THJActionAni", (0, 0), 1, [("ImagicTexture", "GameZelmo/2/ani_peng.png")])))
    parts.append(hand(0, [("GANG", 0x22, None)], [0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x26, 0x27, 0x28, 0x35, 0x35]))
    return table("\n".join(parts))


def birds():
    parts = [seated(), show("GameEndNiaoCardAni", "TuoGuanStateNode")]
    cards = (0x05, 0x12, 0x29, 0x34)
    w_, n = 90, len(cards)
    gap, x = (700 - w_ * n) / (n + 1) + w_, -350 - w_ / 2
    out = []
    for i, card in enumerate(cards):
        x += gap
        tint = ',"200 200 0"' if i % 2 == 0 else ""
        out.append(widget("ZELMO_NIAO_CARD_NODE2", "ZELMO_NIAO_CARD_NODE2", (x, 0), i, [
            ("ChildProperty", "ZELMO_NIAO_CARD:ImagicTexture:GameZelmo/2/mingmah_%s.png" % code(card))] +
            ([("ChildProperty", "ZELMO_NIAO_CARD:Color:200 200 0")] if tint else [])))
    parts.append('<MoveWidget Name="NiaoCardAniNode">%s</MoveWidget>' % "\n".join(out))
    parts.append(hand(0, [], [0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x26, 0x27, 0x28, 0x35, 0x35, 0x19, 0x19]))
    return table("\n".join(parts))


PREVIEWS = {
    "TableBirds": birds,
    "TableTalk": talk,
    "TableStart": lambda: table("\n".join([seated(), show("TimeNode", "LastCardNode", "FreeStateNode", "GoldRoomInfo"),
                                           text("LastCardCout", "83"),
                                           hand(0, [], [0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x26, 0x27, 0x28, 0x35,
                                                        0x35, 0x19, 0x19, 0x41]),
                                           hand(1, [], [0] * 13), hand(2, [], [0] * 13), hand(3, [], [0] * 13)])),
    "TableMidDeal": lambda: mid_deal(),
    "TableAction": lambda: mid_deal(action=True),
    "TableChow": lambda: mid_deal(action=True, chow=True),
    "TableSettlement": settlement,
    "TableDismiss": lambda: panels("PrivateDismissPlane"),
    "TablePrivateEnd": lambda: panels("PrivateEndPlane"),
    "TableChat": lambda: panels("GameTalkPlane"),
    "TableSet": lambda: panels("GameSetPlane"),
    "TableMaster": lambda: panels("GameMaterPlane"),
    "TableReplay": lambda: panels("GameRecordControlPlane"),
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kivmj", default=os.path.join(gen_lobby_sheet.REPO, "build", "bin", "kivmj"))
    ap.add_argument("--out", default=os.path.join(gen_lobby_sheet.REPO, "build", "table_sheet"))
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--frames", type=int, default=10)
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    gen_lobby_sheet.PREVIEWS = out
    shots, failed = [], 0
    for name, make in PREVIEWS.items():
        if args.only and name != args.only:
            continue
        with open(os.path.join(out, name + ".xml"), "w", encoding="utf-8") as f:
            f.write(make())
        path, errors = render(os.path.abspath(args.kivmj), name, args.size, args.frames, out)
        failed += 0 if path and not errors else 1
        shots.append((name, path))
    sheet_path = os.path.join(out, "table_screens.png")
    tile(shots).save(sheet_path)
    print(sheet_path)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
