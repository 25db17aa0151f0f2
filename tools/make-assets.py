#!/usr/bin/env python3
"""Makes the game's own pictures, sounds, cursor, pages and data files in assets/.

Everything is drawn, synthesised or written here: ImageMagick draws the pictures, SoX and
espeak-ng make the sounds, and this script writes the animated cursor, the help pages and
the Windows-1251 data files. The results are committed, so neither building nor running
the game needs this script; run it to make them anew:

    tools/make-assets.py            (as root or with sudo, on Debian)
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
TOOLS = {"convert": "imagemagick", "sox": "sox", "espeak-ng": "espeak-ng"}
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_PLAIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def install_tools():
    missing = [pkg for tool, pkg in TOOLS.items() if shutil.which(tool) is None]
    if not os.path.exists(FONT):
        missing.append("fonts-dejavu-core")
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "update"], check=True)
    subprocess.run(sudo + ["apt-get", "install", "-y"] + missing, check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def run(*args):
    subprocess.run([str(a) for a in args], check=True)


# ---- pictures -------------------------------------------------------------------------

def fish(cx, cy, phi, r=20.0, colour="#ffff80", name=""):
    """ImageMagick draw primitives for a fish as the game draws it: a round body, a
    bump at the front and a hole near the front edge."""
    d = r * 0.7
    s, c = math.sin(phi), math.cos(phi)
    fx, fy = cx + d * s, cy - d * c
    hx, hy = cx + (1.5 * d - 4 * r / 20) * s, cy - (1.5 * d - 4 * r / 20) * c
    out = [
        "-stroke", "black", "-strokewidth", str(max(1, r / 18)), "-fill", colour,
        "-draw", f"circle {cx},{cy} {cx + r},{cy}",
        "-draw", f"circle {fx},{fy} {fx + d},{fy}",
        "-stroke", colour, "-draw", f"circle {cx},{cy} {cx + r * 0.9},{cy}",
        "-stroke", "black", "-fill", "#e0e0e0",
        "-draw", f"circle {hx},{hy} {hx + d / 2},{hy}",
    ]
    if name:
        out += ["-stroke", "none", "-fill", "black", "-font", FONT_PLAIN,
                "-pointsize", str(r * 0.55), "-annotate", f"+{cx - r * 0.45}+{cy + r * 0.2}", name]
    return out


def gif(name, size, background, *draw):
    run("convert", "-size", f"{size[0]}x{size[1]}", f"xc:{background}", *draw,
        "-colors", "128", os.path.join(ASSETS, name))


def text(x, y, words, size, colour="black", font=FONT):
    return ["-stroke", "none", "-fill", colour, "-font", font, "-pointsize", str(size),
            "-annotate", f"+{x}+{y}", words]


def pictures():
    # Speed: a fish with motion streaks.
    streaks = []
    for i, y in enumerate((70, 90, 110, 130, 150)):
        streaks += ["-stroke", "#3070c0", "-strokewidth", "4",
                    "-draw", f"line {10 + i * 6},{y} {70 + i * 4},{y}"]
    gif("img1.gif", (174, 200), "#e8f4ff", *streaks, *fish(100, 110, math.pi / 2, 40, "#ffff80"))

    # The frog: a green fish crouching to jump.
    gif("img2.gif", (174, 200), "#f0ffe8",
        "-fill", "#60b040", "-stroke", "black", "-draw", "ellipse 50,160 22,10 0,360",
        "-draw", "ellipse 124,160 22,10 0,360",
        *fish(87, 100, 0, 48, "#80d060"),
        "-fill", "white", "-draw", "circle 70,62 78,62", "-draw", "circle 104,62 112,62",
        "-fill", "black", "-draw", "circle 72,62 75,62", "-draw", "circle 106,62 109,62")

    # Strength: a fish with a raised fist of a bump and stars of impact.
    stars = []
    for x, y in ((30, 40), (140, 35), (150, 150), (25, 160)):
        stars += ["-fill", "#ffd000", "-stroke", "#c08000",
                  "-draw", f"polygon {x},{y - 12} {x + 4},{y - 3} {x + 13},{y} {x + 4},{y + 3} "
                           f"{x},{y + 12} {x - 4},{y + 3} {x - 13},{y} {x - 4},{y - 3}"]
    gif("img3.gif", (174, 200), "#fff0e0", *stars, *fish(87, 105, -0.5, 50, "#ffb060"))

    # "По свину!": a full-force strike sends a pink fish flying across the desk.
    trail = []
    for k in range(6):
        trail += ["-fill", "none", "-stroke", "#ff9090", "-strokewidth", "3",
                  "-draw", f"arc {40 + k * 45},{150 - k * 12} {80 + k * 45},{190 - k * 12} 200,340"]
    gif("img4.gif", (426, 260), "#fff4f4", *trail,
        "-stroke", "#c00000", "-strokewidth", "6", "-draw", "line 40,210 150,170",
        *fish(330, 110, 1.2, 62, "#ffb0c0"), *text(24, 48, "ПО СВИНУ!", 34, "#c00000"))

    # The logo: the name with two fish.
    gif("logo.gif", (426, 170), "white", *fish(60, 85, 2.0, 40, "#ffff80"),
        *fish(372, 85, -2.0, 36, "#c0c0ff"), *text(112, 100, "PLOTVEX", 40, "#202080"),
        *text(150, 140, "Рыба на столе", 20, "#404040", FONT_PLAIN))

    # The emblem: a shield with a fish, two posts and the motto.
    gif("biggerb.gif", (508, 424), "#e0e0e0",
        "-fill", "#2050a0", "-stroke", "#102040", "-strokewidth", "6",
        "-draw", "path 'M 104,40 L 404,40 L 404,220 Q 404,360 254,404 Q 104,360 104,220 Z'",
        "-fill", "#ffd040", "-stroke", "none",
        "-draw", "path 'M 124,60 L 384,60 L 384,100 L 124,100 Z'",
        *text(166, 92, "PLOTVEX", 32, "#102040"),
        "-fill", "#c0c0c0", "-stroke", "black", "-strokewidth", "3",
        "-draw", "circle 170,300 186,300", "-draw", "circle 338,300 354,300",
        *fish(254, 210, 0.0, 78, "#ffff80"),
        *text(180, 356, "Рыба не ждет!", 20, "white", FONT_PLAIN))

    # A stylised city map for the Moscow desk: rings, radial roads, the river, parks.
    draw = ["-fill", "#9ad08a", "-stroke", "none"]
    for x, y, rx, ry in ((420, 300, 140, 90), (1450, 760, 180, 110), (700, 880, 120, 70),
                         (1600, 220, 130, 90), (260, 820, 110, 80)):
        draw += ["-draw", f"ellipse {x},{y} {rx},{ry} 0,360"]
    draw += ["-fill", "none", "-stroke", "#f4f0e8", "-strokewidth", "18"]
    for r in (140, 300, 470):
        draw += ["-draw", f"ellipse 960,540 {r * 1.25},{r} 0,360"]
    for k in range(10):
        a = k * math.pi / 5
        draw += ["-draw", f"line 960,540 {960 + 1400 * math.cos(a)},{540 + 1400 * math.sin(a)}"]
    draw += ["-stroke", "#d8d0c0", "-strokewidth", "4"]
    for x in range(0, 1920, 60):
        draw += ["-draw", f"line {x},0 {x + 300},1080"]
    draw += ["-fill", "none", "-stroke", "#5a9ad8", "-strokewidth", "46",
             "-draw", "path 'M -40,300 C 300,260 500,700 800,600 S 1100,300 1300,520 "
                      "S 1700,900 1980,820'"]
    draw += ["-fill", "#d04040", "-stroke", "#801010", "-strokewidth", "3",
             "-draw", "path 'M 930,500 L 990,500 L 1000,580 L 920,580 Z'"]
    gif("moscow.gif", (1920, 1080), "#ece4d4", *draw)

    # The chronicle's four periods.
    periods = [
        ("#f0e0c0", "I", "Доски и пуговицы", "#8a5a2a"),
        ("#e0f0e0", "II", "Номерки гардероба", "#2a6a3a"),
        ("#e0e8ff", "III", "Стенки и пипы", "#2a3a8a"),
        ("#fff0f0", "IV", "Рыба на экране", "#8a2a3a"),
    ]
    for k, (bg, roman, caption, ink) in enumerate(periods):
        extra = []
        if k >= 2:
            extra += ["-fill", "#c0c0c0", "-stroke", "black", "-draw", "circle 60,230 71,230",
                      "-draw", "circle 197,230 208,230"]
        if k == 3:
            extra += ["-fill", "none", "-stroke", "#404040", "-strokewidth", "6",
                      "-draw", "rectangle 20,60 237,270"]
        gif(f"xron{k}.gif", (257, 305), bg, *extra,
            *fish(128, 160, k * 0.8 - 1.2, 46, ["#d0a060", "#ffff80", "#c0c0ff", "#ffb0c0"][k]),
            *text(20, 48, roman, 36, ink), *text(20, 294, caption, 17, ink, FONT_PLAIN))


# ---- sounds ---------------------------------------------------------------------------

def wav(name, *effect):
    """A short sound by SoX, normalised to -1 dB, 22050 Hz mono 16-bit."""
    run("sox", "-n", "-r", "22050", "-c", "1", "-b", "16", os.path.join(ASSETS, name),
        *effect, "norm", "-1")


def speech(name, words, *extra):
    """A spoken Russian phrase, normalised, with a little reverb and any extra effects."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        run("espeak-ng", "-v", "ru", "-s", "150", "-p", "55", "-w", raw, words)
        run("sox", raw, "-r", "22050", "-c", "1", "-b", "16", os.path.join(ASSETS, name),
            *extra, "reverb", "20", "norm", "-1")


def sounds():
    # A wooden knock on the rim of the desk, and two tags clicking together.
    wav("stenka.wav", "synth", "0.12", "pluck", "110", "synth", "0.12", "brownnoise", "mix",
        "fade", "0", "0.12", "0.1", "lowpass", "1800")
    wav("2ryby.wav", "synth", "0.07", "pluck", "880", "fade", "0", "0.07", "0.06",
        "highpass", "600")
    # The match opens: four spoken calls to the table.
    for k, words in enumerate(["Рыба!", "Рыбимся!", "Рыба на столе!", "Поехали!"]):
        speech(f"ryba{k}.wav", words)
    # A full-force strike: "По свину!" in eight voices.
    for k in range(8):
        speech(f"poswinu{k}.wav", "По свину!", "pitch", str(-300 + k * 90),
               "tempo", str(0.9 + (k % 3) * 0.1))
    # The pot: a deep whoosh and a word.
    for k, words in enumerate(["Горшок!", "Горшочек!", "Ух, горшок!", "Разойдись!"]):
        with tempfile.TemporaryDirectory() as tmp:
            whoosh = os.path.join(tmp, "w.wav")
            voice = os.path.join(tmp, "v.wav")
            run("sox", "-n", "-r", "22050", "-c", "1", "-b", "16", whoosh, "synth", "0.5",
                "pinknoise", "fade", "q", "0.15", "0.5", "0.3", "lowpass", str(400 + 150 * k))
            run("espeak-ng", "-v", "ru", "-s", "160", "-w", voice, words)
            run("sox", "-m", whoosh, "-v", "1.5", voice, "-r", "22050", "-c", "1", "-b", "16",
                os.path.join(ASSETS, f"pot{k}.wav"), "norm", "-1")
    # Applause: many short claps in a noisy crowd; clapping: a few claps.
    wav("clap.wav", "synth", "1.2", "pinknoise", "tremolo", "7", "90", "fade", "0", "1.2",
        "0.4", "highpass", "700")
    wav("applause.wav", "synth", "2.5", "pinknoise", "tremolo", "13", "70", "synth", "2.5",
        "whitenoise", "amod", "fade", "q", "0.2", "2.5", "0.8", "highpass", "500")
    # The splash.
    speech("speed.wav", "Рыба - это скорость!", "tempo", "1.3")
    speech("lya.wav", "Ля!", "pitch", "300")
    speech("window.wav", "Лягуха - это сила!")
    wav("tada.wav", "synth", "0.9", "pluck", "C4", "pluck", "E4", "pluck", "G4", "pluck", "C5",
        "fade", "0", "0.9", "0.5")


# ---- animated cursor --------------------------------------------------------------------

def ani_cursor():
    """rybcursor.ani: a small fish swimming across a 32 x 32 cursor, eight frames, with
    the hot spot at its nose."""
    frames = []
    with tempfile.TemporaryDirectory() as tmp:
        for k in range(8):
            phi = math.pi / 2 + 0.35 * math.sin(k * math.pi / 4)
            png = os.path.join(tmp, f"f{k}.png")
            ico = os.path.join(tmp, f"f{k}.ico")
            run("convert", "-size", "32x32", "xc:none", *fish(14, 16 + 2 * math.sin(k * math.pi / 4),
                                                              phi, 10, "#ffff60"),
                "-fill", "#3070c0", "-stroke", "none",
                "-draw", f"circle {3 + k % 3},{8 + k * 2 % 16} {4 + k % 3},{8 + k * 2 % 16}",
                png)
            run("convert", png, "-define", "icon:auto-resize=32", ico)
            with open(ico, "rb") as f:
                data = bytearray(f.read())
            # A cursor rather than an icon: type 2, hot spot (27, 16) in the entry.
            struct.pack_into("<H", data, 2, 2)
            struct.pack_into("<HH", data, 6 + 4, 27, 16)
            frames.append(bytes(data))

    def chunk(cid, body):
        return cid + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")

    anih = struct.pack("<9I", 36, len(frames), len(frames), 0, 0, 0, 0, 8, 1)
    body = b"ACON" + chunk(b"anih", anih) + chunk(b"LIST", b"fram" + b"".join(
        chunk(b"icon", f) for f in frames))
    with open(os.path.join(ASSETS, "rybcursor.ani"), "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


# ---- texts ------------------------------------------------------------------------------

def cp1251(name, lines):
    with open(os.path.join(ASSETS, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


NAMES = """
Александр Алексей Анатолий Андрей Антон Аркадий Арсений Артём Борис Вадим Валентин Валерий
Василий Виктор Виталий Владимир Владислав Всеволод Вячеслав Геннадий Георгий Глеб Григорий
Даниил Денис Дмитрий Евгений Егор Захар Иван Игорь Илья Кирилл Константин Лев Леонид Макар
Максим Марк Матвей Михаил Никита Николай Олег Павел Пётр Роман Руслан Савелий Семён Сергей
Станислав Степан Тимофей Тимур Фёдор Филипп Юрий Ярослав Эдуард Эмиль Вениамин Ефим Кузьма
Мирон Платон Прохор Родион Тарас Трофим Фома Harитон Яков Добрыня Любомир Остап Потап Гордей
Агата Алевтина Алина Алла Анастасия Ангелина Анна Антонина Валентина Валерия Варвара Василиса
Вера Вероника Виктория Галина Дарья Диана Ева Евгения Екатерина Елена Елизавета Жанна Зинаида
Злата Зоя Инна Ирина Камилла Карина Кира Клавдия Ксения Лариса Лидия Любовь Людмила Маргарита
Марина Мария Милана Надежда Наталья Нина Оксана Олеся Ольга Полина Раиса Регина Римма Светлана
София Станислава Таисия Тамара Татьяна Ульяна Эльвира Юлия Яна Ярослава Серафима Фаина Нонна
Лада Майя Прасковья Ульяша Пелагея Глафира Ефросинья Снежана Забава Млада Весняна
Арина Дина Эмма Лиана Мирослава
""".replace("Harитон", "Харитон").split()

# The events of the latest period of the chronicle, the years of Plotvex itself.
EVENTS = [
    ("14.02.1999 – Первая строчка",
     "Вечером четырнадцатого февраля в клубе любителей Рыбы решили: хватит разрозненных "
     "программ, нужна одна игра для всех. Никита Плотвин открыл редактор и написал первую "
     "строчку Plotvex. Остальные принесли чай и стали ждать, когда поплывёт первая рыба."),
    ("03.1999 – Рыба поплыла",
     "На экране появился стол и первая рыба: круглое тело, голова впереди и дырочка у "
     "переднего края, как у старого гардеробного номерка. Её толкали стрелками и радовались, "
     "что она скользит и тормозит совсем как настоящая."),
    ("04.1999 – Правило центра",
     "Рыба сгинула, когда её середина ушла за край стола: правило кухонных времён перешло в "
     "программу без изменений. Компьютер проверяет его на каждом шаге и, в отличие от судей "
     "восьмидесятых, никогда не спорит."),
    ("05.1999 – Стрелка прицела",
     "Удар разложили на три шага: точка на краю рыбы, направление и сила. Сила набирается, "
     "пока держишь пробел, и счётчик бежит до ста, точь-в-точь как палец, который медлит "
     "перед щелчком."),
    ("06.1999 – «По свину!»",
     "Удар в полную силу получил свой голос: рыба кричит «По свину!». Первые испытатели "
     "нарочно били только в сто, чтобы услышать это ещё раз, и соседи по общежитию долго "
     "не могли понять, что происходит за стеной."),
    ("07.1999 – Стенки",
     "Вернулись линейки турнирных времён. Стенки можно поставить сверху и снизу, слева и "
     "справа или по всем краям стола; от стенки рыба отскакивает, теряя часть скорости."),
    ("08.1999 – Пипы",
     "На стол встали пипы, круглые столбики. Их расставляют в левой половине стола и "
     "отражают зеркально, чтобы ни одному игроку не было обидно."),
    ("09.1999 – Горшок",
     "Клавиша G, и вместо удара игрок расталкивает всех соседей разом. Горшок выручает тех, "
     "кого зажали в угол, и стал любимым ходом осторожных игроков."),
    ("10.1999 – Трение стола",
     "Сукно, лак или клеёнка: у стола появилось три вида трения. На клеёнке, как в далёком "
     "шестьдесят первом, рыбы скользят дальше всего."),
    ("12.1999 – Первые дискеты",
     "Под Новый год Plotvex раздали друзьям клуба на дискетах. К весне игру переписали друг "
     "у друга уже в трёх городах, а в клуб пришли первые письма от незнакомых игроков."),
    ("01.2000 – Первый турнир",
     "В январе в клубе прошёл первый турнир за одним компьютером: восемь игроков, одна "
     "клавиатура и очередь к пробелу. Победительница унесла домой настоящий гардеробный "
     "номерок в рамке."),
    ("02.2000 – Информационная доска",
     "Клавиша F2 открывает доску: кто сейчас ходит, кто ещё на столе и что нужно сделать. "
     "Новичкам стало проще, а спорщикам не о чем спорить."),
    ("03.2000 – Командная рыба",
     "Две команды по одному, двум, трём или четырём игрокам ходят по очереди и ведут общий "
     "счёт от партии к партии. По старому обычаю проигравшие ставят чай."),
    ("04.2000 – Имена рыб",
     "Каждая рыба получила имя своего игрока. На столе помещаются только первые пять букв, "
     "поэтому Константины и Валентины с тех пор зовутся Конст и Валент."),
    ("05.2000 – Московская рыба",
     "Партию впервые разыграли на карте Москвы: без стенок и без пип, только кольца улиц и "
     "изгибы реки. С тех пор это любимый стол для показательных матчей."),
    ("06.2000 – Победитель ходит первым",
     "В реванше очередь идёт от победителя: кто сгинул первым, ходит последним. Старый "
     "обычай гардеробной рыбы стал правилом программы."),
    ("07.2000 – Повторы",
     "Каждая быстрая игра теперь записывается ход за ходом. Красивый удар можно пересмотреть "
     "и показать тем, кто не поверил на слово."),
    ("08.2000 – Быстродействие",
     "Появилось окно быстродействия: задержку между шагами можно менять прямо во время "
     "партии, чтобы на быстром компьютере рыбы не мелькали, а на медленном не ползли."),
    ("09.2000 – Сохранение",
     "Партию можно сохранить между ходами и доиграть завтра. Больше никому не приходится "
     "уходить домой посреди решающего хода."),
    ("10.2000 – Звуки стола",
     "Стенка стучит деревом, рыбы щёлкают друг о друга, а победителя встречают аплодисменты. "
     "Звук можно выключить, если за стеной уже спят."),
    ("10.2000 – Кто сгинул",
     "По желанию игроков программа сразу сообщает, чья рыба сгинула, не дожидаясь конца "
     "хода."),
    ("11.2000 – Заставка",
     "Перед игрой появился короткий ролик: Рыба — это скорость, Рыба — это ЛЯгуха, ЛЯгуха — "
     "это сила. Его сочиняли всем клубом за один вечер."),
    ("12.2000 – Справка",
     "Правила игры переписали из общей тетради в справку, которая открывается прямо из игры."),
    ("12.2000 – Рекорд клуба",
     "Одним ударом со стола сбиты сразу три рыбы. Запись этого повтора до сих пор показывают "
     "новичкам как пример того, что бить по свину иногда очень полезно."),
    ("01.2001 – Все сгинули",
     "Последние две рыбы сгинули в одном ходе. Программа честно объявила, что на столе никого "
     "не осталось, и зал аплодировал обоим игрокам."),
    ("02.2001 – Хроника",
     "В игру вошла эта хроника: история Рыбы от кухонной клеёнки до экрана, собранная по "
     "рассказам старых игроков."),
    ("02.2001 – Словарь",
     "К хронике добавили словарь: что такое пипа, горшок и удар по свину и почему про рыбу "
     "говорят, что она сгинула."),
    ("01.03.2001 – Версия 2.5",
     "Первого марта вышла версия 2.5: повторы, сохранения, настройка быстродействия и отчёт "
     "об ошибках для всех, кто помогает игре становиться лучше."),
    ("03.2001 – Отчёты об ошибках",
     "Игроки бета-версии записывают замеченные ошибки прямо во время партии. Отчёт хранится в "
     "файле ASREPORT.RPT, и его присылают разработчикам по почте."),
    ("04.2001 – Клуб в сети",
     "Рыбный клуб открыл свою страницу в сети: правила, записи лучших партий и таблицы "
     "турниров теперь доступны всем."),
    ("Сегодня – Рыба прямо сейчас",
     "Садитесь за стол и зовите друзей к одной клавиатуре: на одном экране помещается до "
     "восьми рыб. Рыба не ждёт!"),
]


def texts():
    assert len(NAMES) == 160, len(NAMES)
    cp1251("pvx.nam", NAMES)
    lines = ["[general]"]
    for k, (title, descr) in enumerate(EVENTS):
        lines += [f"EvTitle{k}={title}", f"EvDescr{k}={descr}"]
    lines.append("")
    cp1251("xron.dat", lines)


def main():
    install_tools()
    os.makedirs(ASSETS, exist_ok=True)
    pictures()
    sounds()
    ani_cursor()
    texts()
    print("assets made in", ASSETS)


if __name__ == "__main__":
    sys.exit(main())
