#!/usr/bin/python3
"""Writes the mahjong table's layout files under assets/: the table's skins
("GameZelmo/xml/ZelmoWidgetSkin.xml"), the table scene ("GameZelmo/xml/GameScence.xml"),
the layouts by game kind ("GameScence_THJ.xml", "GameScence_HZ.xml", "GameScence_Kiv.xml"),
the table settings, the private-room panel, the card panel and the replay controls
("Script/KivGameRecordChild.xml").

Run from anywhere: /usr/bin/python3 tools/assets/gen_table_layout.py
Design space 1280 x 720, origin bottom-left. Seats are counted from the local player:
view 0 at the bottom, view 1 on the right, view 2 at the top, view 3 on the left (the
turn clock's pointers sit where the chairs appear for local chair 0: chair 0 bottom,
chair 1 left, chair 2 top, chair 3 right; the code turns the compass by the local chair).
Every position, step and image prefix the table's code reads is a user info here; the
card images are drawn by gen_table_images.py at the sizes noted in CARD below.
"""
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from table_xml import img, node, pt, raw, txt, w, write  # noqa: E402

G = "GameZelmo/2/"
HAND, MING, LEFT, RIGHT = G + "handmah_", G + "mingmah_", G + "leftmah_", G + "rightmah_"
# Card image sizes (pixels) as gen_table_images.py draws them.
CARD = {"hand": (76, 112), "ming": (76, 108), "side": (96, 88), "back_top": (40, 56), "back_side": (30, 44)}


def button_skin(name, texture, body="", press="AutoPress", disable=None, one_line=False, depth=0):
    """A "WidgetButton" skin with its normal, pressed ("AutoPress": the normal look
    darkened) and disabled looks, and the lines of its body inside it; the disabled look
    goes on a line of its own unless one_line."""
    pad = "  " * depth
    head = f'{pad}<WidgetButton Name="{name}" NomalTexture="{texture}" PressTexture="{press}"'
    head += " " if one_line else "\n" + pad + " " * len("<WidgetButton ")
    head += f'DisableTexture="{disable or texture}"'
    return head + (f">\n{body}\n{pad}</WidgetButton>" if body else "/>")


def touch_catcher(name, height, alpha):
    """A full-width layout that takes the touches under it, silently, shaded black."""
    return f"""<WidgetLayout Name="{name}">
  <Property Key="Size" Value="1280 {height}"/>
  <Property Key="HideBack" Value="1"/>
  <Property Key="TouchEnable" Value="true"/>
  <Action Key="Sound" Value=""/>
  <WidgetPanle Name="{name}Colour" Size="1280 {height}" Color="0 0 0">
    <Property Key="Aple" Value="{alpha}"/>
  </WidgetPanle>
</WidgetLayout>"""


def dice_roll(action, then):
    """The dice's action: a spin, a rest, then the lines of then."""
    steps = "\n".join("            " + line for line in then)
    return f"""  <EmptyAction Name="{action}" SaveAction="true">
    <Visible Visible="true"/>
    <SetRota Rota="-20">
      <RotaTo Time="0.6" Rota="340">
        <SetRota Rota="0">
          <WaiteTime Time="0.8">
{steps}
          </WaiteTime>
        </SetRota>
      </RotaTo>
    </SetRota>
  </EmptyAction>"""

# ------------------------------------------------------------------ seats, by view

# hand: start, step, step before the new card, meld card step, z step; melds: scale and
# the offsets of Card0-Card3 from the meld's position; out: start, step in a row, step
# to the next row, z step, card scale; places of the head and the seat's marks.
SEATS = {
    0: dict(hand_img=HAND + "00.png", imagic=HAND, ming=MING, hu_scale=1.0, hand_scale=1.0,
            hand=(112, 70), hand_add=(76, 0), newin=(96, 0), weave_add=(78, 0), order=1,
            meld_img=MING, meld_scale=1.0, meld_cards=[(0, -2), (76, -2), (152, -2), (76, 14)],
            meld_oder=[1, 2, 3, 4],
            out_img=MING, out_scale=0.4, out=(415, 236), out_add=(30, 0), next_add=(0, -40), out_order=1,
            head=(58, 240), big=(640, 236), ready=(640, 196), anim=(640, 250), talk=(170, 290), talk_dir=1),
    1: dict(hand_img=G + "back_side_r.png", imagic=RIGHT, ming=RIGHT, hu_scale=0.42, hand_scale=1.0,
            hand=(1136, 214), hand_add=(0, 27), newin=(0, 40), weave_add=(0, 29), order=-1,
            meld_img=RIGHT, meld_scale=0.42, meld_cards=[(0, 0), (0, 29), (0, 58), (0, 39)],
            meld_oder=[3, 2, 1, 4],
            out_img=RIGHT, out_scale=0.4, out=(778, 300), out_add=(0, 29), next_add=(40, 0), out_order=-1,
            head=(1222, 470), big=(1000, 400), ready=(1000, 380), anim=(980, 390), talk=(1110, 440), talk_dir=-1),
    2: dict(hand_img=G + "back_top.png", imagic=MING, ming=MING, hu_scale=0.52, hand_scale=1.0,
            hand=(900, 646), hand_add=(-40, 0), newin=(-56, 0), weave_add=(-42, 0), order=1,
            meld_img=MING, meld_scale=0.54, meld_cards=[(0, -2), (-41, -2), (-82, -2), (-41, 8)],
            meld_oder=[1, 2, 3, 4],
            out_img=MING, out_scale=0.4, out=(865, 522), out_add=(-30, 0), next_add=(0, 40), out_order=-1,
            head=(1000, 662), big=(640, 540), ready=(640, 556), anim=(640, 540), talk=(946, 590), talk_dir=-1),
    3: dict(hand_img=G + "back_side_l.png", imagic=LEFT, ming=LEFT, hu_scale=0.42, hand_scale=1.0,
            hand=(146, 546), hand_add=(0, -27), newin=(0, -40), weave_add=(0, -29), order=1,
            meld_img=LEFT, meld_scale=0.42, meld_cards=[(0, 0), (0, -29), (0, -58), (0, -19)],
            meld_oder=[1, 2, 3, 4],
            out_img=LEFT, out_scale=0.4, out=(502, 474), out_add=(0, -29), next_add=(-40, 0), out_order=1,
            head=(58, 470), big=(280, 400), ready=(280, 380), anim=(300, 390), talk=(170, 440), talk_dir=1),
}


def card_skins():
    out = ["<!-- ===== Card templates, per view (the code appends the view index). ===== -->"]
    for v, s in SEATS.items():
        out.append(f"""<!-- View {v}: one hand card; its own image is the face-down look. -->
<WidgetImagic Name="ZELMO_HAND_{v}" TextureInfo="{s['hand_img']}">
  <UserInfo Key="Imagic" Value="{s['imagic']}"/>
  <UserInfo Key="MingImagic" Value="{s['ming']}"/>
  <UserInfo Key="HuScale" Value="{s['hu_scale']}"/>
</WidgetImagic>""")
        for kind, count in (("PENG", 3), ("GANG", 4)):
            kids = []
            for i in range(count):
                x, y = s["meld_cards"][i]
                kids.append(f"""  <WidgetImagic Name="Card{i}" TextureInfo="{s['meld_img']}00.png" Oder="{s['meld_oder'][i]}">
    <Property Key="Pos" Value="{pt(x, y)}"/>
    <Property Key="Scale" Value="{s['meld_scale']}"/>
  </WidgetImagic>""")
            out.append(f"""<WidgetNode Name="ZELMO_{kind}_{v}">
  <UserInfo Key="Imagic" Value="{s['meld_img']}"/>
""" + "\n".join(kids) + "\n</WidgetNode>")
        out.append(f"""<!-- View {v}: one discard; "OutAni" shows it once the enlarged card has flown in. -->
<WidgetImagic Name="ZELMO_OUT_{v}" TextureInfo="{s['out_img']}00.png">
  <Property Key="Scale" Value="{s['out_scale']}"/>
  <UserInfo Key="Imagic" Value="{s['out_img']}"/>
  <EmptyAction Name="OutAni" SaveAction="true">
    <WaiteTime Time="0.45">
      <Visible Visible="true"/>
    </WaiteTime>
  </EmptyAction>
</WidgetImagic>""")
    # Wild-card and pi-card marks, one template per image prefix, at the face's corner.
    marks = {HAND: (17, 92, 1.0), MING: (17, 88, 1.0), LEFT: (17, 70, 1.0), RIGHT: (79, 70, 1.0)}
    out.append("<!-- Marks of the wild card (\"jing\") and the pi card (\"gang\"), named by card prefix. -->")
    for prefix, (x, y, sc) in marks.items():
        for suffix, image in (("jing", "mark_jing.png"), ("gang", "mark_pi.png")):
            out.append(f"""<WidgetImagic Name="{prefix}{suffix}" TextureInfo="{G}{image}">
  <Property Key="Pos" Value="{pt(x, y)}"/>
  <Property Key="Scale" Value="{sc}"/>
</WidgetImagic>""")
    return "\n".join(out)


SEAT_SKINS = f"""<!-- ===== Seat parts with their animations ===== -->
<!-- The head group: "Start" when a deal starts, "StartNoTime" in a replay, "End" after it. -->
<WidgetNode Name="ZelmoHead">
  <EmptyAction Name="Start" SaveAction="true">
    <ScaleTo Time="0.12" Scale="1.08">
      <ScaleTo Time="0.12" Scale="1.0"/>
    </ScaleTo>
  </EmptyAction>
  <EmptyAction Name="StartNoTime" SaveAction="true">
    <SetScale Scale="1.0"/>
  </EmptyAction>
  <EmptyAction Name="End" SaveAction="true">
    <SetScale Scale="1.0"/>
  </EmptyAction>
</WidgetNode>
<WidgetNode Name="ZelmoGold">
  <EmptyAction Name="End" SaveAction="true">
    <Visible Visible="true"/>
  </EmptyAction>
</WidgetNode>
<!-- The enlarged last discard: pops up at its home, then flies onto the discard
     ("OutHandPos", written by the code) and hides. -->
<WidgetImagic Name="ZelmoBigOut" TextureInfo="{MING}00.png">
  <UserInfo Key="Imagic" Value="{MING}"/>
  <EmptyAction Name="Start" SaveAction="true">
    <SetPos Pos="Key:HomePos">
      <ScaleTo Time="0.1" Scale="1.3">
        <WaiteTime Time="0.3">
          <MoveTo Time="0.15" Pos="Key:OutHandPos">
            <Visible Visible="false"/>
          </MoveTo>
          <ScaleTo Time="0.15" Scale="0.4"/>
        </WaiteTime>
      </ScaleTo>
    </SetPos>
  </EmptyAction>
</WidgetImagic>
<!-- The pointer over the last discard: a bouncing arrow. -->
<WidgetNode Name="ZelmoMJPoint">
  <WidgetImagic Name="GameMJPointPic" TextureInfo="{G}mj_point.png">
    <Property Key="Pos" Value="0 34"/>
    <EmptyAction Name="Bounce" SaveAction="true">
      <MoveTo Time="0.35" Pos="0 44">
        <MoveTo Time="0.35" Pos="0 34">
          <CallAction ActionParentName="Bounce"/>
        </MoveTo>
      </MoveTo>
    </EmptyAction>
  </WidgetImagic>
  <EmptyAction Name="Start" SaveAction="true">
    <Visible Visible="true"/>
    <CallAction OtherNodeName="GameMJPointPic" OtherActionName="Bounce"/>
  </EmptyAction>
  <EmptyAction Name="End" SaveAction="true">
    <Visible Visible="false"/>
  </EmptyAction>
</WidgetNode>
<!-- A status word or effect over the seat (the code picks the image by key). -->
<WidgetImagic Name="ZelmoEffect" TextureInfo="{G}st_hu.png">
  <EmptyAction Name="Start" SaveAction="true">
    <Visible Visible="true"/>
    <SetScale Scale="1.6">
      <ScaleTo Time="0.2" Scale="1.0">
        <WaiteTime Time="1.2">
          <Visible Visible="false"/>
        </WaiteTime>
      </ScaleTo>
    </SetScale>
  </EmptyAction>
</WidgetImagic>
<WidgetTxt Name="ZelmoAddGold" ShowTxt="" FontSize="30">
  <Property Key="Color" Value="255 224 90"/>
  <Property Key="OutLine" Value="90 40 0 255:3"/>
  <UserInfo Key="HomePos" Value="0 0"/>
  <EmptyAction Name="Start" SaveAction="true">
    <Visible Visible="true"/>
    <SetPos Pos="Key:HomePos">
      <MoveBy Time="1.0" Pos="0 40">
        <WaiteTime Time="0.8">
          <Visible Visible="false"/>
        </WaiteTime>
      </MoveBy>
    </SetPos>
  </EmptyAction>
</WidgetTxt>
<!-- The voice-clip sign beside a head: pulses for three seconds. -->
<WidgetImagic Name="ZelmoTalkFile" TextureInfo="{G}talk_voice.png">
  <EmptyAction Name="Start" SaveAction="true">
    <Visible Visible="true"/>
    <ScaleTo Time="0.3" Scale="1.2">
      <ScaleTo Time="0.3" Scale="1.0">
        <ScaleTo Time="0.3" Scale="1.2">
          <ScaleTo Time="0.3" Scale="1.0">
            <WaiteTime Time="1.8">
              <Visible Visible="false"/>
            </WaiteTime>
          </ScaleTo>
        </ScaleTo>
      </ScaleTo>
    </ScaleTo>
  </EmptyAction>
</WidgetImagic>
<!-- Claim and win words: created under a seat's "AnimateNode"; the code sets the image
     by one of these keys. Pops in, rests, fades and removes itself. -->
<WidgetImagic Name="THJActionAni" TextureInfo="{G}ani_hu.png">
  <UserInfo Key="PengAni" Value="{G}ani_peng.png"/>
  <UserInfo Key="ChiAni" Value="{G}ani_chi.png"/>
  <UserInfo Key="GangAni" Value="{G}ani_gang.png"/>
  <UserInfo Key="HuAni" Value="{G}ani_hu.png"/>
  <UserInfo Key="guo" Value="{G}ani_xiaohu.png"/>
  <SetScale Scale="2.2">
    <ScaleTo Time="0.18" Scale="1.0">
      <WaiteTime Time="1.0">
        <ApleTo Time="0.3" Aple="0">
          <RemoveSelf ParentTag="0"/>
        </ApleTo>
      </WaiteTime>
    </ScaleTo>
  </SetScale>
</WidgetImagic>
<!-- The seat's talk bubble with its one-line marquee. -->
<WidgetClipper Name="ZelmoTalkClip" Size="220 40">
  <WidgetPanle Name="ZelmoTalkClipShape" Size="220 40" Color="255 255 255">
    <Property Key="Aple" Value="0"/>
  </WidgetPanle>
  <Property Key="Stencil" Value="ZelmoTalkClipShape"/>
  <WidgetTxt Name="TalkTxt" ShowTxt="" FontSize="24">
    <Property Key="AnchorPoint" Value="0 0"/>
    <Property Key="IsLeft" Value="true"/>
    <Property Key="Color" Value="90 50 20"/>
  </WidgetTxt>
</WidgetClipper>
"""

PANEL_SKINS = """<!-- ===== Action panel: one button per claim; the child "<name>_Card" shows the card. ===== -->
""" + "\n".join(button_skin(f"ZelmoAct_{n}", f"{G}act_{img_}.png", f"""  <WidgetImagic Name="ZelmoButton_{n}_Card" TextureInfo="{MING}00.png">
    <Property Key="Pos" Value="60 162"/>
    <Property Key="Scale" Value="0.56"/>
    <Property Key="Visible" Value="false"/>
  </WidgetImagic>{extra}""") for n, img_, extra in [
    ("GuoAction", "guo", ""), ("ChiAction", "chi", ""), ("PengAction", "peng", ""),
    ("GangAction", "gang", "".join("\n" + button_skin(f"ZelmoButton_GangAction_Card{i}", f"{MING}00.png", f"""    <Property Key="Pos" Value="{-54 + 58 * i} 250"/>
    <Property Key="Scale" Value="0.74"/>
    <Property Key="Visible" Value="false"/>""", depth=1) for i in range(4))),
    ("HuAction", "hu", ""), ("BuAction", "bu", ""), ("HuanAction", "huan", ""), ("GangCS", "gang", "")]) + f"""
<!-- A card shown as a button (chow choices, the card panel's grid). -->
{button_skin("ZelmoCardButton", MING + "00.png", one_line=True)}
<!-- One chow choice: three cards on a plate; "ChiIndex" is written by the code. -->
<WidgetNode Name="ZelmoChiItem">
  <Widget9Sprite Name="ChiItemBack" BackTexture="Lobby/row_bg.png" Size="200 112" InsetsRect="20 20 56 24"/>
""" + "\n".join(f"""  <WidgetSkinChild Name="ZelmoButton_ChiCard{i}" SkinTempName="ZelmoCardButton">
    <Property Key="Pos" Value="{-58 + 58 * i} 0"/>
    <Property Key="Scale" Value="0.74"/>
  </WidgetSkinChild>""" for i in range(3)) + f"""
</WidgetNode>
<!-- Dice: "ActionStart1" rolls and asks for the next throw, "ActionStart2" rolls and
     reveals the hands (the buttons named in CallButton are the scene's). -->
<WidgetNode Name="ZelmoSaiZi">
  <UserInfo Key="Imagic" Value="{G}saizi_"/>
  <WidgetImagic Name="SaiZi0" TextureInfo="{G}saizi_1.png">
    <Property Key="Pos" Value="-38 0"/>
  </WidgetImagic>
  <WidgetImagic Name="SaiZi1" TextureInfo="{G}saizi_6.png">
    <Property Key="Pos" Value="38 0"/>
  </WidgetImagic>
{dice_roll("ActionStart1", ['<CallButton ButtonName="ZelmoButtonAction_ShowNext"/>'])}
{dice_roll("ActionStart2", ['<Visible Visible="false"/>', '<CallButton ButtonName="ZelmoButtonAction_ShowCard"/>'])}
</WidgetNode>
<!-- A bird card of the reveal: face-down, it turns over after "ShowDelayTime" and
     settles as a lying card ("Pic1", "Pic2" and the tint are written by the code). -->
<WidgetNode Name="ZELMO_NIAO_CARD_NODE2">
  <WidgetImagic Name="ZELMO_NIAO_CARD" TextureInfo="{MING}00.png">
    <UserInfo Key="ShowDelayTime" Value="0"/>
    <UserInfo Key="Pic1" Value="{HAND}00.png"/>
    <UserInfo Key="Pic2" Value="{MING}00.png"/>
    <EmptyAction Name="ShowAni" SaveAction="true">
      <SetScale Scale="1.0"/>
      <WaiteTime Time="Key:ShowDelayTime">
        <ScaleXTo Time="0.12" ScaleX="0.05">
          <SetImage ImageFile="Key:Pic1">
            <ScaleXTo Time="0.12" ScaleX="1.0">
              <WaiteTime Time="0.7">
                <SetImage ImageFile="Key:Pic2"/>
              </WaiteTime>
            </ScaleXTo>
          </SetImage>
        </ScaleXTo>
      </WaiteTime>
    </EmptyAction>
  </WidgetImagic>
</WidgetNode>
<!-- A quick phrase of the chat list. -->
<WidgetNode Name="ZelmoGameTalkListItem">
  <Property Key="Size" Value="420 56"/>
{button_skin("Button_TalkDefine", "Lobby/row_bg.png", '''    <Property Key="Scale9" Value="true"/>
    <Property Key="ContentSize" Value="416 52"/>
    <Property Key="Pos" Value="210 28"/>''', depth=1)}
  <WidgetTxt Name="TalkListItemTxt" ShowTxt="" FontSize="22">
    <Property Key="Pos" Value="22 28"/>
    <Property Key="AnchorPoint" Value="0 0.5"/>
    <Property Key="IsLeft" Value="true"/>
    <Property Key="Color" Value="100 56 20"/>
  </WidgetTxt>
</WidgetNode>
<!-- One card of the card panel's grid, with the count left in the wall. -->
{button_skin("QUOLB_MASTER_LEFTCARD", MING + "00.png", f'''  <UserInfo Key="HuScale" Value="0.6"/>
  <UserInfo Key="MingImagic" Value="{MING}"/>
  <UserInfo Key="HandAddPosX" Value="58 0"/>
  <UserInfo Key="HandAddPosY" Value="0 -74"/>
  <WidgetTxt Name="LeftNum" ShowTxt="" FontSize="30">
    <Property Key="Pos" Value="62 10"/>
    <Property Key="Color" Value="255 236 120"/>
    <Property Key="OutLine" Value="90 20 0 255:3"/>
  </WidgetTxt>''')}
<!-- Round icon buttons of the table. -->
""" + "\n".join(button_skin(f"ZelmoIcon_{k}", f"{G}btn_{k}.png", one_line=True)
                for k in ("exit", "set", "chat", "voice", "master", "dismiss", "invite")) + f"""
{button_skin("ZelmoRecordButton", G + "rec_play.png", one_line=True)}
<!-- Tap catcher under a table panel: takes the touches, silently. -->
{touch_catcher("ZelmoShade", 720, 0.5)}
"""


def skin_file():
    write("GameZelmo/xml/ZelmoWidgetSkin.xml", "WidgetSkin",
          [raw(card_skins()), raw(SEAT_SKINS), raw(PANEL_SKINS), raw(EXTRA_SKINS), raw(SET_SKINS)],
          "Skins of the mahjong table: card templates per view, seat parts with their\n"
          "animations, the action panel, dice, bird cards, chat rows and the card panel's grid.")


# ------------------------------------------------------------------ the table scene

def seat(v):
    s = SEATS[v]
    hx, hy = s["head"]
    side = -1 if v in (1, 2) else 1  # the right and top seats' signs sit left of the head
    head = w("Head", "ZelmoHead", pos=(hx, hy), children=[
        img("HeadImagicEmpty", (0, 0), G + "head_empty.png"),
        img("HeadImagic", (0, 0), "popup/head_default.png", props=[("ImagicSize", "76 76")], visible=False),
        img("HeadFrame", (0, 0), G + "head_frame.png"),
        txt("Name", (0, -56), "", 20, "255 240 200", outline="30 20 10 255:2", visible=False),
        w("GoldImagic", "ZelmoGold", pos=(0, -80), visible=False, children=[
            img("GoldIcon", (-30, 0), G + "coin_icon.png"),
            txt("GoldTxt", (-14, 0), "", 20, "255 220 100", left=True, outline="30 20 10 255:2")]),
        img("Offline", (0, 0), G + "mark_offline.png", visible=False),
        img("Zhuang", (-34, 32), G + "mark_zhuang.png", visible=False),
        img("TuoGuanImagic", (34, -30), G + "mark_tuoguan.png", visible=False),
        img("FangZhu", (30, 34), G + "mark_fangzhu.png", visible=False),
        # The head's tap target: a transparent button over the head.
        w("ButtonPlayerHeadClick", "ZelmoHeadButton"),
    ])
    tx, ty = s["talk"]
    kids = [
        node("CardNode2", (0, 0)),
        w("OutPosNode", "Node", pos=s["out"],
          ui=[("AddOder", str(s["out_order"])), ("OutAddPos", pt(*s["out_add"])), ("NextAddPos", pt(*s["next_add"]))]),
        node("CardNode1", (0, 0)),
        w("HandPosNode", "Node", pos=s["hand"],
          ui=[("AddOder", str(s["order"])), ("HandAddPos", pt(*s["hand_add"])), ("WeaveAddPos", pt(*s["weave_add"])),
              ("NewInAddPos", pt(*s["newin"]))]),
        w("MJPoint", "ZelmoMJPoint", pos=s["out"], visible=False),
        head,
        img("ReadyState", s["ready"], G + "st_ready.png", visible=False,
            ui=[("Ready", G + "st_ready.png"), ("ZiMo", G + "st_zimo.png"), ("Hu", G + "st_hu.png")]),
        w("BigOutNode", "ZelmoBigOut", pos=s["big"], visible=False, ui=[("HomePos", pt(*s["big"]))]),
        node("AnimateNode", s["anim"]),
        w("EffectImagic", "ZelmoEffect", pos=s["anim"], visible=False,
          ui=[("Hu", G + "st_hu.png"), ("ZiMo", G + "st_zimo.png")]),
        w("AddGoldTxt", "ZelmoAddGold", pos=(hx, hy + 60), visible=False, ui=[("HomePos", pt(hx, hy + 60))]),
        w("TalkFile", "ZelmoTalkFile", pos=(hx + 52 * side, hy - 4), visible=False),
        w("TalkTxtNode", "Node", pos=(tx, ty), visible=False, children=[
            w("TalkBubble", "ZelmoTalkBubble", pos=(118 * s["talk_dir"], 0),
              props=[("FlipX", "true" if s["talk_dir"] < 0 else "false")]),
            w("LayoutNode", "ZelmoTalkClip", pos=(8 if s["talk_dir"] > 0 else -228, -20)),
        ]),
        w("BiaoQingNode", "Node", pos=(tx + 40 * s["talk_dir"], ty), visible=False, children=[
            img("BiaoQingPic", (0, 0), "GameZelmo/Talk/EE0.png")]),
    ]
    if v == 0:
        kids.append(w("TingNode", "Node", pos=(180, 200), visible=False, children=[
            img("TingMark", (0, 0), G + "mark_ting.png")]))
    return w("Player%d" % v, "Node", children=kids)


def compass():
    points = {0: ((0, -66), 0), 1: ((-66, 0), 90), 2: ((0, 66), 180), 3: ((66, 0), 270)}
    return w("TimeNode", "Node", pos=(640, 380), visible=False, children=[
        w("TimeNodeChild", "Node", children=[img("ClockBack", (0, 0), G + "clock_bg.png")] + [
            img("TimePoint%d" % c, p, G + "clock_point.png", props=[("Rotation", str(r))], visible=False)
            for c, (p, r) in points.items()]),
        w("ActPlayerLastTime", "TxtNum", pos=(0, 10), props=[("AnchorPos", "0.5 0.5"), ("ShowTxt", "0")]),
    ])


def table_scene():
    plane = w("GameZelmoPlane", "Node", visible=False, children=[
        img("TableBack", (640, 360), G + "table_bg.png"),
        compass(),
        w("LastCardNode", "Node", pos=(640, 336), visible=False, children=[
            txt("LastCardTag", (-8, 0), "剩", 20, "200 230 210", skin="Txt", props=[("AnchorPoint", "1 0.5")]),
            txt("LastCardCout", (0, 0), "0", 22, "255 230 140", left=True),
            txt("LastCardUnit", (30, 0), "张", 20, "200 230 210", left=True)]),
        seat(2), seat(1), seat(3), seat(0),
        w("ZelmoButton_GameExit", "ZelmoIcon_exit", pos=(1240, 686)),
        w("ZELMO_Button_GameSet", "ZelmoIcon_set", pos=(1180, 686)),
        w("ZelmoButton_ShowTalk", "ZelmoIcon_chat", pos=(1236, 318), actions=[("Show", "GameTalkPlane")]),
        w("ZelmoButton_Talk", "ZelmoIcon_voice", pos=(1236, 246)),
        w("Button_Master", "ZelmoIcon_master", pos=(1236, 390), visible=False),
        # The type-specific layout and the settings are loaded into this node by the code;
        # it and the table's overlays draw above the seats and the room line (z-order 10).
        w("GameTypeScenceNode", "Node", props=[("Oder", "10")]),
        w("TuoGuanStateNode", "Node", visible=False, props=[("Oder", "10")], children=[
            w("TuoGuanShade", "ZelmoBand"),
            img("TuoGuanRobot", (470, 96), G + "tuoguan_robot.png"),
            txt("TuoGuanTxt", (530, 96), "托管中，系统代您出牌", 28, "255 240 200", left=True, outline="30 20 10 255:2"),
            w("ZelmoButton_QuXiaoTuoGuan", "ButtonYellow", pos=(1000, 96),
              props=[("ShowTxt", "取消托管"), ("ContentSize", "200 72")])]),
        w("FreeStateNode", "Node", visible=False, props=[("Oder", "10")], children=[
            w("ZelmoButton_Ready", "ButtonYellow", pos=(640, 220), props=[("ShowTxt", "准备"), ("ContentSize", "220 80")])]),
        img("TalkImagic", (640, 380), G + "record_mic.png", visible=False, props=[("Oder", "12")], ui=[("TimeID", "0")]),
        talk_panel(),
    ])
    write("GameZelmo/xml/GameScence.xml", "Scence",
          [raw('<LoadSkin Skin="GameZelmo/xml/ZelmoWidgetSkin.xml"/>'), plane],
          "The mahjong table: the felt, the turn clock with the wall count, the four seats\n"
          "(Player0 at the bottom is the local player, then right, top, left), the table's\n"
          "buttons, trustee and ready states, the recording sign and the chat panel. Each seat\n"
          "carries the positions and steps of its hand, melds and discards as user infos.")


def talk_panel():
    pages = []
    for j in range(6):
        buttons = []
        for k in range(8):
            n = 8 * j + k
            buttons.append(w("ZelmoButton_BiaoQing%d" % k, "ZelmoEmojiButton", pos=(-159 + 106 * (k % 4), 44 - 88 * (k // 4)),
                             props=[("NomalTexture", "GameZelmo/Talk/EE%d.png" % n)],
                             ui=[("File", "GameZelmo/Talk/EE%d.png" % n)]))
        pages.append(w("BiaoQing%d" % j, "Node", pos=(980, 276), visible=(j == 0), children=buttons))
    tabs = []
    for j in range(6):
        acts = [("Show", "BiaoQing%d" % j)] + [("Hide", "BiaoQing%d" % i) for i in range(6) if i != j]
        tabs.append(w("BiaoQingTab%d" % j, "ZelmoPageDot", pos=(905 + 30 * j, 172), actions=acts))
    return w("GameTalkPlane", "Node", visible=False, props=[("Oder", "11")], children=[
        w("GameTalkShade", "ZelmoShade", actions=[("Hide", "GameTalkPlane")]),
        w("GameTalkBack", "LobbyPanel", pos=(980, 376), props=[("PreferredSize", "500 660")]),
        w("GameTalkList", "LobbyList", pos=(770, 426), props=[("Size", "420 264")]),
        txt("GameTalkEmojiTag", (760, 392), "表情", 22, "140 90 40", left=True),
    ] + pages + tabs + [
        # The edit box stands on its lower left corner.
        w("GameTalkEdit", "LobbyEdit", pos=(758, 84), props=[("PlaceHolder", "输入聊天内容"), ("MaxCout", "30")]),
        w("Button_Send_TalkStr", "LobbyBlueButton", pos=(1148, 112), props=[("ShowTxt", "发送"), ("ContentSize", "110 56")]),
        w("Button_HideTalk", "LobbyClose", pos=(1208, 680), actions=[("Hide", "GameTalkPlane")]),
    ])


EXTRA_SKINS = f"""<!-- The trustee band over the local hand: takes the touches meant for the hand. -->
{touch_catcher("ZelmoBand", 180, 0.55)}
{button_skin("ZelmoHeadButton", "public/FullEmpty.png", '''  <Property Key="Scale9" Value="true"/>
  <Property Key="ContentSize" Value="84 84"/>''', press="public/FullEmpty.png")}
<Widget9Sprite Name="ZelmoTalkBubble" BackTexture="{G}talk_bubble.png" Size="252 60" InsetsRect="24 20 20 20"/>
{button_skin("ZelmoEmojiButton", "GameZelmo/Talk/EE0.png")}
{button_skin("ZelmoPageDot", "Lobby/radio_off.png", '''  <Property Key="Scale" Value="0.6"/>''', press="Lobby/radio_on.png")}
"""


# ------------------------------------------------------------------ the game kind's layout

def action_panel():
    names = ["GuoAction", "ChiAction", "PengAction", "GangAction", "HuAction", "BuAction", "HuanAction", "GangCS"]
    buttons = [w("ZelmoButton_" + n, "ZelmoAct_" + n, pos=(1030 - 150 * i, 240), visible=False)
               for i, n in enumerate(names)]
    chi = w("ChiCardBg", "Node", pos=(640, 452), visible=False, children=[
        w("ChiCardBack", "PanelDark", props=[("PreferredSize", "900 140"), ("Aple", "0.85")])] + [
        w("Chi_Card_Temp%d" % i, "ZelmoChiItem", pos=(-330 + 220 * i, 0), visible=False, ui=[("ChiIndex", "0")])
        for i in range(4)])
    return w("SelfActionNode", "Node", visible=False,
             ui=[("StartPos", "1180 240"), ("AddPos", "-150 0"), ("ImagicFront", MING)],
             children=buttons + [chi])


def settlement():
    rows = []
    for i in range(4):
        y = 540 - 96 * i
        rows.append(w("JieSuanInfo%d" % i, "Node", children=[
            w("JieSuanRowBack", "LobbyRow", pos=(640, y), props=[("PreferredSize", "1040 90")]),
            img("JieSuan_Zhuang", (150, y + 22), G + "mark_zhuang.png", visible=False),
            txt("Jiesuan_Nicke", (176, y + 22), "", 24, "100 56 20", left=True),
            txt("Jiesuan_HuType", (300, y + 22), "", 20, "180 60 30", left=True, visible=False),
            w("JieSuanCardRow", "Node", pos=(176, y - 18), props=[("Scale", "0.42")], children=[
                w("JieSuanCardNode", "Node", ui=[("AddOder", "1"), ("JieSuanAddPos", "76 0"),
                                                  ("JieSuanWeaveGap", "14 0"), ("JieSuanChiHuPos", "24 0")])]),
            img("JieSuan_Hu", (980, y), G + "js_hu.png", visible=False),
            txt("Jiesuan_GoldNum", (1100, y), "0", 34, "200 60 20", outline="255 250 230 255:2"),
        ]))
    return w("GameJieSuanNode", "Node", visible=False, ui=[("Time", "0")], children=[
        w("JieSuanShade", "ZelmoShade"),
        w("JieSuanPanel", "LobbyPanel", pos=(640, 352), props=[("PreferredSize", "1120 620")]),
        img("JieSuan_Title", (640, 660), G + "js_title_win.png",
            ui=[("Title_Win", G + "js_title_win.png"), ("Title_Lose", G + "js_title_lose.png"),
                ("Title_LiuJu", G + "js_title_liuju.png")]),
        img("JieSuan_NPC", (330, 646), G + "js_npc_smile.png",
            ui=[("NPC_Smile", G + "js_npc_smile.png"), ("NPC_Cry", G + "js_npc_cry.png")]),
        txt("JieSuan_JuShu", (1040, 610), "", 24, "140 90 40", ui=[("Txt", "第#局")]),
    ] + rows + [
        w("JieSuanNiaoNode", "Node", visible=False, children=[
            txt("JieSuanNiaoTag", (120, 150), "中鸟", 26, "180 60 30", left=True),
            w("JieSuanNiaoRow", "Node", pos=(210, 150), props=[("Scale", "0.5")], children=[
                w("JieSuan_CardNiao", "Node", ui=[("JieSuanAddPos", "84 0"), ("MingImagic", MING)])])]),
        w("ZelmoButton_JieSuanShare", "LobbyBlueButton", pos=(850, 148), props=[("ShowTxt", "分享"), ("ContentSize", "180 64")]),
        w("ZelmoButton_JieSuanStart", "LobbyGoldButton", pos=(1070, 148), props=[("ShowTxt", "继续"), ("ContentSize", "200 72")]),
        w("ZelmoButton_JieSuanClose", "LobbyClose", pos=(1172, 630)),
    ])


def kind_scene(file, title):
    items = [
        action_panel(),
        w("SaiZiNode", "ZelmoSaiZi", pos=(640, 380), visible=False, ui=[("NextValue", "0")]),
        w("GameEndNiaoCardAni", "Node", pos=(640, 400), visible=False, children=[
            w("NiaoAniBack", "PanelDark", props=[("PreferredSize", "820 230"), ("Aple", "0.85")]),
            txt("NiaoAniTitle", (0, 92), "抓 鸟", 30, "255 230 140", outline="60 30 0 255:2"),
            w("NiaoCardAniNode", "Node", pos=(0, -14), ui=[("JieSuanAddPos", "90 0")])]),
        w("GameHaiDiNode", "Node", visible=False),
        w("GamePiaoNode", "Node", visible=False),
        settlement(),
    ]
    write(file, "Scence", items,
          "The %s table's own panels, loaded into \"GameTypeScenceNode\": the action panel with\n"
          "its chow and kong choices, the dice, the bird reveal and the settlement." % title)


def kiv_scene():
    write("GameZelmo/xml/GameScence_Kiv.xml", "Scence", [raw('<ScenceXml File="GameZelmo/xml/GameScence_THJ.xml"/>')],
          "The plain table's panels: those of the THJ table.")


def set_scene():
    hua = []
    for i, (idex, label) in enumerate((("1", "普通话"), ("0", "长沙话"))):
        hua.append(w("ZELMO_Button_Hua", "LobbyRadio", pos=(520 + 220 * i, 250), ui=[("Idex", idex)]))
        hua.append(txt("HuaTxt%d" % i, (550 + 220 * i, 250), label, 26, "100 56 20", skin="LobbyTxtLeft"))
    write("GameZelmo/xml/GameSetScence.xml", "Scence", [w("GameSetPlane", "Node", visible=False, children=[
        w("GameSetShade", "ZelmoShade"),
        w("GameSetPanel", "LobbyPanel", pos=(640, 360), props=[("PreferredSize", "760 460")]),
        w("GameSetTitle", "LobbyTitle", pos=(640, 586), props=[("ChildProperty", "TitleTxt:ShowTxt:设置")]),
        w("ZELMO_Button_HideSet", "LobbyClose", pos=(996, 566), actions=[("Hide", "GameSetPlane")]),
    ] + [c for n in (1, 2) for c in set_row(n)] + [
        txt("HuaTag", (350, 250), "语音", 28, "100 56 20", skin="LobbyTxtLeft")] + hua)],
        "The table's settings: effect and music volume (knobs inside their bars, values 0 to\n"
        "100; a move also calls the \"ZELMO_SetBarSider\" handlers through the knob's action),\n"
        "and the voice dialect.")


def set_row(n):
    y = 470 - 110 * (n - 1)
    return [
        w("GameSetRow%d" % n, "LobbyRow", pos=(640, y), props=[("PreferredSize", "660 92")]),
        img("GameSetIcon%d" % n, (352, y), "Lobby/icon_sound.png" if n == 1 else "Lobby/icon_music.png"),
        txt("GameSetTag%d" % n, (388, y), "音效" if n == 1 else "音乐", 28, "100 56 20", skin="LobbyTxtLeft"),
        w("SetBar%d" % n, "LobbyBar", pos=(714, y), children=[
            w("SetBarSider%d" % n, "ZelmoSetSlider%d" % n, pos=(-200, 0),
              actions=[("ButtonProgress", "1"), ("CallAction", "SetBarSider%d:Notify" % n)])]),
    ]


SET_SKINS = "\n".join(f"""<!-- Volume knob {n}: a move also runs the table's "ZELMO_SetBarSider{n}" handlers. -->
<WidgetSider Name="ZelmoSetSlider{n}" NomalTexture="public/slider_knob.png" PressTexture="public/slider_knob.png"
             DisableTexture="public/slider_knob.png" MaxValue="100" MaxPosY="400" MoveByX="true">
  <EmptyAction Name="Notify" SaveAction="true">
    <CallButton ButtonName="ZELMO_SetBarSider{n}"/>
  </EmptyAction>
</WidgetSider>""" for n in (1, 2))


# ------------------------------------------------------------------ private room, card panel, replay

def private_scene():
    info = w("PrivateInfo", "Node", visible=False, children=[
        w("PrivateInfoBack", "PanelDark", pos=(150, 680), props=[("PreferredSize", "284 72"), ("Aple", "0.6")]),
        txt("RoomIDTag", (20, 697), "房号", 22, "200 230 210", left=True),
        txt("RoomID", (74, 697), "000000", 24, "255 230 140", left=True),
        txt("RoomNum", (184, 697), "0/8", 22, "255 240 200", left=True, ui=[("Txt", "#局")]),
    ] + [txt("RoomGameRule%d" % i, (20 + 90 * i, 663), "", 18, "200 230 210", left=True, visible=False)
         for i in range(3)] + [
        w("Button_PrivateWeiXinFriend", "LobbyGoldButton", pos=(640, 300),
          props=[("ShowTxt", "邀请微信好友"), ("ContentSize", "280 80")]),
        w("Button_DismissPrivate", "ZelmoIcon_dismiss", pos=(1120, 686)),
    ])
    gold = w("GoldRoomInfo", "Node", children=[
        txt("GoldRoomTxt", (20, 697), "练习场", 22, "200 230 210", left=True)])
    magic = w("MagicCardBg", "Node", pos=(240, 604), children=[
        w("MagicCardBack", "PanelDark", props=[("PreferredSize", "150 70"), ("Aple", "0.6")]),
        txt("MagicCardTag", (-54, 0), "精", 24, "255 220 90", outline="60 30 0 255:2"),
        img("MagicCard", (-21, 0), MING + "00.png", props=[("Scale", "0.5")], ui=[("Imagic", MING)]),
        txt("MagicCardPiTag", (19, 0), "皮", 22, "200 230 210"),
        img("MagicCardPi", (51, 0), MING + "00.png", props=[("Scale", "0.5")], ui=[("Imagic", MING)]),
    ])
    dismiss_rows = []
    for r in range(4):
        y = 470 - 58 * r
        dismiss_rows += [txt("DissPrivateName%d" % r, (420, y), "", 26, "100 56 20", skin="LobbyTxtLeft"),
                         txt("DissPrivateState%d" % r, (760, y), "", 26, "40 140 60", skin="LobbyTxtLeft",
                             ui=[("Text0", "已同意"), ("Text1", "已拒绝")])]
    dismiss = w("PrivateDismissPlane", "Node", visible=False, children=[
        w("DismissShade", "ZelmoShade"),
        w("DismissPanel", "LobbyPanel", pos=(640, 380), props=[("PreferredSize", "640 440")]),
        w("DismissTitle", "LobbyTitle", pos=(640, 580), props=[("ChildProperty", "TitleTxt:ShowTxt:申请解散")]),
        txt("DissPrivateTimeTag", (600, 522), "剩余时间", 24, "140 90 40"),
        w("DissPrivateStateWaiteTime", "TxtNum", pos=(700, 522), props=[("AnchorPos", "0.5 0.5"), ("ShowTxt", "0")]),
    ] + dismiss_rows + [
        w("PrivateDismissAction", "Node", children=[
            w("Button_SureeDismissPrivate", "LobbyGoldButton", pos=(530, 222), props=[("ShowTxt", "同意"), ("ContentSize", "180 70")]),
            w("Button_DismissPrivateNot", "LobbyBlueButton", pos=(750, 222), props=[("ShowTxt", "拒绝"), ("ContentSize", "180 70")])]),
    ])
    players = []
    for v in range(4):
        x = 220 + 280 * v
        stats = ["自摸", "接炮", "点炮", "暗杠", "明杠"]
        players.append(w("PrivateEndPlayer%d" % v, "Node", pos=(x, 380), children=[
            w("EndCardBack", "LobbyRow", props=[("PreferredSize", "256 420")]),
            img("Head", (0, 140), "popup/head_default.png", props=[("ImagicSize", "84 84")]),
            img("EndHeadFrame", (0, 140), G + "head_frame.png"),
            img("FangZhu", (34, 174), G + "mark_fangzhu.png", visible=False),
            txt("Name", (0, 82), "", 24, "100 56 20"),
            txt("ID", (0, 54), "", 20, "140 100 60"),
        ] + [c for i, s in enumerate(stats) for c in (
            txt("ActionTag%d" % i, (-90, 14 - 34 * i), s, 22, "120 80 40", left=True),
            txt("ActionTxt%d" % i, (90, 14 - 34 * i), "x0", 22, "120 80 40", props=[("AnchorPoint", "1 0.5")]))] + [
            txt("TotalScore", (0, -170), "0", 36, "200 60 20", outline="255 250 230 255:2"),
            img("DaYingJia", (0, 206), G + "badge_dayingjia.png", visible=False),
            img("ZuiJiaPaoShou", (0, 206), G + "badge_paoshou.png", visible=False),
        ]))
    end = w("PrivateEndPlane", "Node", visible=False, children=[
        w("PrivateEndShade", "ZelmoShade"),
        w("PrivateEndPanel", "LobbyPanel", pos=(640, 370), props=[("PreferredSize", "1200 640")]),
        w("PrivateEndTitle", "LobbyTitle", pos=(640, 676), props=[("ChildProperty", "TitleTxt:ShowTxt:总成绩")]),
    ] + players + [
        w("ZelmoButton_PrivateEndWeiXinShare", "LobbyBlueButton", pos=(500, 104), props=[("ShowTxt", "分享"), ("ContentSize", "200 70")]),
        w("Button_PrivateReturnHome", "LobbyGoldButton", pos=(780, 104), props=[("ShowTxt", "返回大厅"), ("ContentSize", "220 70")]),
        w("Button_PrivateAgagin", "LobbyGoldButton", pos=(780, 104), visible=False,
          props=[("ShowTxt", "再来一局"), ("ContentSize", "220 70")]),
    ])
    # The room line and the wild-card box join the table's plane, below its panels; the
    # vote and the totals stay above everything.
    on_table = {"tag": "MoveWidget", "attrs": [("Name", "GameZelmoPlane")], "props": [], "ui": [], "actions": [],
                "children": [info, gold, magic], "comment": None}
    write("GameZelmo/xml/KivGamePrivateScence.xml", "Scence", [on_table, dismiss, end],
          "The private room on the table: the room line (number, deal counter, rules), the\n"
          "invite and dismiss buttons, the wild-card box, the dismiss vote and the final totals.")


def master_scene():
    boxes = []
    for n in range(1, 7):
        boxes += [w("MasterZhaNiao%d" % n, "CheckBox", pos=(250 + 150 * (n - 1), 150), props=[("Scale", "0.8")],
                    ui=[("NiaoCout", str(n))]),
                  txt("MasterZhaNiaoTxt%d" % n, (282 + 150 * (n - 1), 150), "%d鸟" % n, 24, "100 56 20", skin="LobbyTxtLeft")]
    write("GameZelmo/xml/MasterGameScence.xml", "Scence", [w("GameMaterPlane", "Node", visible=False, children=[
        w("MasterShade", "ZelmoShade"),
        w("MasterPanel", "LobbyPanel", pos=(640, 370), props=[("PreferredSize", "1000 620")]),
        w("MasterTitle", "LobbyTitle", pos=(640, 664), props=[("ChildProperty", "TitleTxt:ShowTxt:配牌")]),
        w("Button_MasterClose", "LobbyClose", pos=(1116, 646), actions=[("Hide", "GameMaterPlane")]),
        # The grid starts at (0, 100) inside this node and grows right and down.
        w("MasterCardNode", "Node", pos=(200, 500), ui=[("HandAddPosX", "58 0"), ("HandAddPosY", "0 -74")]),
        txt("MasterCheakTag", (1000, 560), "下一张", 24, "140 90 40"),
        img("MasterCheakCard", (1000, 480), MING + "00.png", props=[("Scale", "0.8")], visible=False),
    ] + boxes)],
        "The card panel of privileged users: the wall's cards by kind (tap one to make it the\n"
        "next card drawn), the chosen card and the bird count.")


def record_scene():
    buttons = [("Button_GameRecordStepBack", "stepback", 370), ("Button_GameRecordLeft", "slow", 470),
               ("Button_GameRecordPlay", "play", 570), ("Button_GameRecordPase", "pause", 570),
               ("Button_GameRecordRight", "fast", 670), ("Button_GameRecordStepNext", "stepnext", 770),
               ("Button_GameRecordExit", "exit", 890)]
    kids = [w("GameRecordBack", "PanelDark", pos=(630, 300), props=[("PreferredSize", "640 100"), ("Aple", "0.75")])]
    for name, image, x in buttons:
        kids.append(w(name, "ZelmoRecordButton", pos=(x, 300), visible=(name != "Button_GameRecordPase"),
                      props=[("NomalTexture", G + "rec_%s.png" % image), ("DisableTexture", G + "rec_%s.png" % image)]))
    kids.append(txt("GameRecordPercentTxt", (570, 362), "0%", 24, "255 230 140", outline="30 20 10 255:2"))
    kids.append(txt("GameRecordStepTxt", (770, 362), "", 20, "200 230 210", outline="30 20 10 255:2",
                    ui=[("Txt", "第#步")]))
    # The deal choice: shown by the table when the room's other deals are known.
    for name, label, x in (("Button_GameRecordDealLast", "上一局", 440), ("Button_GameRecordDealNext", "下一局", 820)):
        kids.append(w(name, "LobbyBlueButton", pos=(x, 222), visible=False,
                      props=[("ShowTxt", label), ("ContentSize", "150 56")]))
    deal = txt("GameRecordDealTxt", (630, 222), "", 24, "255 230 140", outline="30 20 10 255:2", ui=[("Txt", "第#局 / 共#局")])
    kids.append(deal)
    write("Script/KivGameRecordChild.xml", "Scence", [w("GameRecordControlPlane", "Node", visible=False, children=kids)],
          "The replay controls over the table: one step back, slower, play, pause, faster, one\n"
          "step on, exit, the percentage of the deal played and the step shown; below them the\n"
          "room's deal before and after the one replayed, and which deal it is.")


def main():
    skin_file()
    table_scene()
    kind_scene("GameZelmo/xml/GameScence_THJ.xml", "THJ")
    kind_scene("GameZelmo/xml/GameScence_HZ.xml", "HZ")
    kiv_scene()
    set_scene()
    private_scene()
    master_scene()
    record_scene()


if __name__ == "__main__":
    main()
