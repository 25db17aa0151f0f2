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

EVENTS = [
    ("Доска и пуговица", "Первые рыбы — плоские пуговицы, которые щелчком гоняли по кухонному столу."),
    ("Правило центра", "Договорились: рыба сгинула, когда её середина ушла за край стола."),
    ("Номерки гардероба", "Пуговицы сменили гардеробные номерки с дыркой — у рыбы появилась голова."),
    ("Первая стенка", "К одному краю стола приставили линейку: от неё рыбы отскакивают."),
    ("Две стенки", "Линейки поставили с обеих сторон — партия стала длиннее и хитрее."),
    ("Пипы", "На углах стола встали столбики — пипы; от них рыбы отлетают."),
    ("Горшок", "Придуман горшок: вместо удара игрок расталкивает всех соседей."),
    ("Сила удара", "Сила удара — сколько держишь палец на щелчке; сто — это «по свину»."),
    ("Очередь ходов", "Кто сгинул первым, ходит последним в следующей партии."),
    ("Рыба матча", "Тому, кто сбил больше всех, присуждают звание рыбы матча."),
    ("Командная рыба", "Две команды до четырёх игроков ходят по очереди, счёт идёт по матчам."),
    ("Трение стола", "Сукно, лак или клеёнка: малое, стандартное и большое трение."),
    ("Московская рыба", "Партию разыграли на карте города: без стенок и без пип."),
    ("Первый турнир", "Восемь игроков за одним столом — первый большой турнир."),
    ("Книга правил", "Правила записали: точка удара, направление, сила, горшок."),
    ("Рыба на экране", "Игра переехала на экран: стол, рыбы и стрелка прицела."),
    ("Клавиши", "Стрелки выбирают точку и направление, пробел набирает силу."),
    ("Информационная доска", "F2 показывает доску: кто ходит, кто жив, что делать."),
    ("Повторы", "Каждая быстрая игра записывается, её можно пересмотреть."),
    ("Сохранение", "Партию можно сохранить между ходами и доиграть потом."),
    ("Звуки", "Стенка стучит, рыбы щёлкают, а полный удар кричит «по свину»."),
    ("Заставка", "Короткий ролик: Рыба — это скорость, ЛЯгуха — это сила."),
    ("Хроника", "Летопись игры собрана в этой хронике."),
    ("Плотвекс", "Игра получила имя Plotvex."),
    ("Версия 2", "Вторая версия: команды, пипы и московская рыба."),
    ("Версия 2.5", "Повторы, сохранения и параметры быстродействия."),
    ("Рыбный вечер", "Друзья собираются у одного экрана и одной клавиатуры."),
    ("Рекорд", "Одной рыбой за ход сбиты сразу три соперника."),
    ("Ничья", "Последние две рыбы сгинули в одном ходе: все сгинули."),
    ("Новички", "Новичку советуют бить в середину бока и не жалеть силы."),
    ("Рыба прямо сейчас", "Садитесь за стол — рыба не ждёт!"),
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
