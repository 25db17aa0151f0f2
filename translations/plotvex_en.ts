<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AniCursor</name>
    <message>
        <source>файл курсора слишком большой</source>
        <translation>the cursor file is too large</translation>
    </message>
    <message>
        <source>не файл анимированного курсора</source>
        <translation>not an animated cursor file</translation>
    </message>
    <message>
        <source>файл обрезан</source>
        <translation>the file is cut short</translation>
    </message>
    <message>
        <source>кадр курсора выходит за список кадров</source>
        <translation>a cursor frame runs past the frame list</translation>
    </message>
    <message>
        <source>слишком много кадров</source>
        <translation>too many frames</translation>
    </message>
    <message>
        <source>кадр курсора не читается</source>
        <translation>a cursor frame cannot be read</translation>
    </message>
    <message>
        <source>в файле нет кадров</source>
        <translation>the file has no frames</translation>
    </message>
    <message>
        <source>слишком много шагов анимации</source>
        <translation>too many animation steps</translation>
    </message>
    <message>
        <source>порядок кадров называет несуществующий кадр</source>
        <translation>the frame order names a frame that does not exist</translation>
    </message>
</context>
<context>
    <name>Chronicle</name>
    <message>
        <source>: Подробности</source>
        <translation>: Details</translation>
    </message>
    <message>
        <source>xron.dat</source>
        <translation>xron_en.dat</translation>
    </message>
</context>
<context>
    <name>Client</name>
    <message>
        <source>Соединение с сервером потеряно.</source>
        <translation>The connection to the server was lost.</translation>
    </message>
    <message>
        <source>Сервер не отвечает.</source>
        <translation>The server does not answer.</translation>
    </message>
    <message>
        <source>Не удалось соединиться с сервером.</source>
        <translation>Could not connect to the server.</translation>
    </message>
</context>
<context>
    <name>ClipEncoder</name>
    <message>
        <source>неверный размер кадра</source>
        <translation>wrong frame size</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>в системе нет кодировщика </source>
        <translation>the system has no encoder </translation>
    </message>
    <message>
        <source>формат файла не поддерживается</source>
        <translation>the file format is not supported</translation>
    </message>
    <message>
        <source>кодировщик не запускается</source>
        <translation>the encoder does not start</translation>
    </message>
    <message>
        <source>заголовок файла не записывается</source>
        <translation>the file header cannot be written</translation>
    </message>
    <message>
        <source>фильтры палитры не запускаются</source>
        <translation>the palette filters do not start</translation>
    </message>
    <message>
        <source>палитра не передаётся</source>
        <translation>the palette cannot be passed on</translation>
    </message>
    <message>
        <source>палитра уже готова</source>
        <translation>the palette is already made</translation>
    </message>
    <message>
        <source>палитра не строится</source>
        <translation>the palette cannot be made</translation>
    </message>
    <message>
        <source>кадр не преобразуется</source>
        <translation>a frame cannot be converted</translation>
    </message>
    <message>
        <source>кадр не передаётся</source>
        <translation>a frame cannot be passed on</translation>
    </message>
    <message>
        <source>кадр не кодируется</source>
        <translation>a frame cannot be encoded</translation>
    </message>
    <message>
        <source>кадр не записывается</source>
        <translation>a frame cannot be written</translation>
    </message>
    <message>
        <source>кодировщик не готов</source>
        <translation>the encoder is not ready</translation>
    </message>
    <message>
        <source>конец файла не записывается</source>
        <translation>the end of the file cannot be written</translation>
    </message>
</context>
<context>
    <name>ClipMaker</name>
    <message>
        <source>Все рыбы сгинули</source>
        <translation>Every fish perished</translation>
    </message>
    <message>
        <source>Победитель: %1</source>
        <translation>Winner: %1</translation>
    </message>
    <message>
        <source>В порядке ходов нет ни одной живой рыбы.</source>
        <translation>The turn order holds no living fish.</translation>
    </message>
    <message>
        <source>В записи нет ни одного хода.</source>
        <translation>The record holds no move.</translation>
    </message>
    <message>
        <source>Видео сохраняется в файлы .mp4, .webm или .gif.</source>
        <translation>Videos are saved as .mp4, .webm or .gif files.</translation>
    </message>
    <message>
        <source>В записи нет ходов %1-%2.</source>
        <translation>The record has no moves %1-%2.</translation>
    </message>
    <message>
        <source>Неверный размер кадра.</source>
        <translation>Wrong frame size.</translation>
    </message>
    <message>
        <source>Кадр больше %1×%2 не делается.</source>
        <translation>A frame larger than %1×%2 is not made.</translation>
    </message>
    <message>
        <source>Неверная частота кадров: от 1 до 120 кадров в секунду.</source>
        <translation>Wrong frame rate: from 1 to 120 frames a second.</translation>
    </message>
</context>
<context>
    <name>DeskPainter</name>
    <message>
        <source>Не удается загрузить файл moscow.gif</source>
        <translation>Cannot load the file moscow.gif</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Адрес поиска игр не задан.</source>
        <translation>No address to look for games is set.</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Повтор этой партии записан не целиком.</source>
        <translation>The replay of this game was not written whole.</translation>
    </message>
    <message>
        <source>Повтор сетевой партии пишется только там, где играл человек с этой машины.</source>
        <translation>A network game is recorded only where a person of this machine played.</translation>
    </message>
    <message>
        <source>Командные партии не записываются.</source>
        <translation>Team games are not recorded.</translation>
    </message>
    <message>
        <source>Продолженная сохраненная игра не записывается: повтор пишется только с первого хода быстрой игры.</source>
        <translation>A saved game played on is not recorded: a replay is written only from the first move of a quick game.</translation>
    </message>
    <message>
        <source>Файл с анимированным курсором не найден.</source>
        <translation>The animated cursor file was not found.</translation>
    </message>
    <message>
        <source>Ошибка при загрузке параметров.</source>
        <translation>Error while loading the settings.</translation>
    </message>
    <message>
        <source>Описание ошибки: </source>
        <translation>Error description: </translation>
    </message>
    <message>
        <source>Размеры поля заданы неверно.</source>
        <translation>The desk size is wrong.</translation>
    </message>
    <message>
        <source>Неверное значение параметра торможения вывода графики: </source>
        <translation>Wrong value of the graphics delay: </translation>
    </message>
    <message>
        <source>pvx.nam</source>
        <translation>pvx_en.nam</translation>
    </message>
    <message>
        <source>Указанный файл не существует!</source>
        <translation>The file does not exist!</translation>
    </message>
    <message>
        <source>Plotvex открывает только сохраненные игры (*.pvx) и повторы (*.sav):</source>
        <translation>Plotvex opens only saved games (*.pvx) and replays (*.sav):</translation>
    </message>
    <message>
        <source>Игра идет с параметрами по умолчанию. Файл %1 не будет перезаписан, пока вы не измените параметры.</source>
        <translation>The game goes on with the default settings. The file %1 will not be overwritten until you change the settings.</translation>
    </message>
    <message>
        <source>Ошибка при сохранении параметров.</source>
        <translation>Error saving the settings.</translation>
    </message>
    <message>
        <source>не удалось переименовать %1 в %2.</source>
        <translation>could not rename %1 to %2.</translation>
    </message>
    <message>
        <source>Параметры сохранены. Прежний файл, который не удалось прочитать, сохранен под именем %1.</source>
        <translation>The settings have been saved. The old file, which could not be read, has been kept as %1.</translation>
    </message>
    <message>
        <source>Файл %1 не открыт: идет игра. Закончите ее или выйдите из нее, а затем откройте файл снова.</source>
        <translation>The file %1 was not opened: a match is being played. Finish it or leave it, then open the file again.</translation>
    </message>
    <message>
        <source>Файл %1 не открыт: сначала закройте открытое окно и вернитесь в главное меню, а затем откройте файл снова.</source>
        <translation>The file %1 was not opened: first close the open window and return to the main menu, then open the file again.</translation>
    </message>
    <message>
        <source>Plotvex уже запущен с этой папкой игрока и не отвечает. Закройте его и запустите игру снова.</source>
        <translation>Plotvex is already running with this player folder and does not answer. Close it and start the game again.</translation>
    </message>
    <message>
        <source>В папке игрока на месте файла %1 была папка. Она переименована в %2, всё в ней сохранено.</source>
        <translation>The player folder held a folder in place of the file %1. It was renamed to %2 with everything in it kept.</translation>
    </message>
</context>
<context>
    <name>HallFlow</name>
    <message>
        <source>Матч не удалось записать в зал славы.</source>
        <translation>The match could not be written to the hall of fame.</translation>
    </message>
    <message>
        <source>Повтор не удалось открыть:</source>
        <translation>The replay could not be opened:</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Plotvex: Помощь</source>
        <translation>Plotvex: Help</translation>
    </message>
    <message>
        <source>Страница %1 пуста.</source>
        <translation>The page %1 is empty.</translation>
    </message>
</context>
<context>
    <name>InfoBoard</name>
    <message>
        <source>Чей ход, живые игроки и текущее действие; F2 показывает и прячет Доску</source>
        <translation>Whose turn it is, the players alive and the current action; F2 shows and hides the Board</translation>
    </message>
    <message>
        <source>Живые игроки</source>
        <translation>Players alive</translation>
    </message>
    <message>
        <source>Рыбы, что ещё на столе</source>
        <translation>The fish still on the desk</translation>
    </message>
    <message>
        <source>Информационная Доска</source>
        <translation>Information Board</translation>
    </message>
    <message>
        <source>Ходит игрок:</source>
        <translation>Player to move:</translation>
    </message>
    <message>
        <source>Игрок1</source>
        <translation>Player1</translation>
    </message>
    <message>
        <source>из команды</source>
        <translation>of the team</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Живые игроки:</source>
        <translation>Players alive:</translation>
    </message>
    <message>
        <source>Список игроков</source>
        <translation>List of players</translation>
    </message>
    <message>
        <source>Текущее действие:</source>
        <translation>Current action:</translation>
    </message>
    <message>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Чтобы продолжить игру, закройте эту Доску нажатием на F2. Чтобы показать Доску, нажмите F2 во время игры.</source>
        <translation>To go on playing, close this Board with F2. To show the Board, press F2 during the game.</translation>
    </message>
    <message>
        <source>Краткая помощь:</source>
        <translation>Quick help:</translation>
    </message>
    <message>
        <source>G = Горшок!</source>
        <translation>G = Pot!</translation>
    </message>
    <message>
        <source>Нажмите 'G' для активации горшка.</source>
        <translation>Press 'G' to use the pot.</translation>
    </message>
</context>
<context>
    <name>NetGameFlow</name>
    <message>
        <source>Сетевая игра, в которой вы играли, прервалась.</source>
        <translation>The network game you were playing was broken off.</translation>
    </message>
    <message>
        <source>Вернуться в игру?</source>
        <translation>Go back to the game?</translation>
    </message>
    <message>
        <source>Не удалось открыть игру на порту %1.</source>
        <translation>Could not open the game on port %1.</translation>
    </message>
    <message>
        <source>Неверный адрес: </source>
        <translation>Wrong address: </translation>
    </message>
</context>
<context>
    <name>NetworkHand</name>
    <message>
        <source>компьютер комнаты</source>
        <translation>the room&apos;s computer</translation>
    </message>
    <message>
        <source>эта машина</source>
        <translation>this machine</translation>
    </message>
    <message>
        <source>машина «%1»</source>
        <translation>machine &quot;%1&quot;</translation>
    </message>
    <message>
        <source>машина №%1</source>
        <translation>machine no. %1</translation>
    </message>
    <message>
        <source>Ходит %1 (%2). Ждём удара...</source>
        <translation>%1 to move (%2). Waiting for the strike...</translation>
    </message>
    <message>
        <source>Ходит %1 (%2). Вы смотрите игру: ждём удара...</source>
        <translation>%1 to move (%2). You are watching: waiting for the strike...</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>Не удалось открыть %1 в браузере.</source>
        <translation>Could not open %1 in the browser.</translation>
    </message>
    <message>
        <source>Принтер по умолчанию не найден.</source>
        <translation>No default printer was found.</translation>
    </message>
    <message>
        <source>Ошибка принтера.</source>
        <translation>Printer error.</translation>
    </message>
    <message>
        <source>Не удалось начать печать.</source>
        <translation>Could not start printing.</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>PrintText</name>
    <message>
        <source>Ошибка при попытке печати текста. </source>
        <translation>Error while printing the text. </translation>
    </message>
    <message>
        <source>Устраните неполадку и нажмите 'Повтор'.</source>
        <translation>Fix the problem and press 'Retry'.</translation>
    </message>
</context>
<context>
    <name>Protocol</name>
    <message>
        <source>Версия игры на сервере не совпадает с вашей. Обновите игру, чтобы играть вместе.</source>
        <translation>The server runs another version of the game. Update the game to play together.</translation>
    </message>
    <message>
        <source>Получено сообщение, которое игра не пишет.</source>
        <translation>A message arrived that the game does not write.</translation>
    </message>
    <message>
        <source>Игры с таким кодом нет.</source>
        <translation>There is no game with this code.</translation>
    </message>
    <message>
        <source>Все восемь мест уже заняты.</source>
        <translation>All eight seats are taken.</translation>
    </message>
    <message>
        <source>На сервере нет места для новой игры.</source>
        <translation>The server has no room for another game.</translation>
    </message>
    <message>
        <source>Это может сделать только создатель игры.</source>
        <translation>Only the creator of the game can do this.</translation>
    </message>
    <message>
        <source>Это место занято игроком с другого компьютера.</source>
        <translation>This seat belongs to a player on another computer.</translation>
    </message>
    <message>
        <source>Сейчас не ваш ход.</source>
        <translation>It is not your turn.</translation>
    </message>
    <message>
        <source>Такой удар нельзя сделать клавишами.</source>
        <translation>The keys cannot make such a strike.</translation>
    </message>
    <message>
        <source>Имя должно быть непустым, не длиннее 20 знаков и из букв, которые игра может сохранить.</source>
        <translation>A name must not be empty, must be at most 20 characters long and use letters the game can save.</translation>
    </message>
    <message>
        <source>Сообщение должно быть непустым, не длиннее 200 знаков и из букв, которые игра может сохранить.</source>
        <translation>A message must not be empty, must be at most 200 characters long and use letters the game can save.</translation>
    </message>
    <message>
        <source>Начать можно, когда все готовы и мест не меньше двух.</source>
        <translation>The game can start once everyone is ready and at least two seats are taken.</translation>
    </message>
    <message>
        <source>Партия уже идёт.</source>
        <translation>A match is already being played.</translation>
    </message>
    <message>
        <source>Партия сейчас не идёт.</source>
        <translation>No match is being played now.</translation>
    </message>
    <message>
        <source>Место с таким ключом в этой игре не найдено.</source>
        <translation>This game has no seat with this key.</translation>
    </message>
    <message>
        <source>Слишком много неверных кодов. Попробуйте позже.</source>
        <translation>Too many wrong codes. Try again later.</translation>
    </message>
    <message>
        <source>Слишком много сообщений: соединение закрыто.</source>
        <translation>Too many messages: the connection was closed.</translation>
    </message>
    <message>
        <source>Слишком длинное сообщение: соединение закрыто.</source>
        <translation>A message was too long: the connection was closed.</translation>
    </message>
    <message>
        <source>Сервер долго не получал сообщений и закрыл соединение.</source>
        <translation>The server heard nothing for too long and closed the connection.</translation>
    </message>
    <message>
        <source>Сервер остановлен.</source>
        <translation>The server has stopped.</translation>
    </message>
</context>
<context>
    <name>PvxCore</name>
    <message>
        <source>Переполнение</source>
        <translation>Overflow</translation>
    </message>
    <message>
        <source>Недопустимое значение флажка (%1)</source>
        <translation>Invalid check box value (%1)</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла. Возможно, он поврежден или слишком большой.</source>
        <translation>Error while reading the file. It may be damaged or too large.</translation>
    </message>
    <message>
        <source>Чтение файла</source>
        <translation>Reading a file</translation>
    </message>
    <message>
        <source>Запись файла</source>
        <translation>Writing a file</translation>
    </message>
    <message>
        <source>Ошибка при записи игры!</source>
        <translation>Error while saving the game!</translation>
    </message>
    <message>
        <source>Описание ошибки: </source>
        <translation>Error description: </translation>
    </message>
    <message>
        <source>. Продолжить?</source>
        <translation>. Continue?</translation>
    </message>
    <message>
        <source>Запись игры</source>
        <translation>Saving the game</translation>
    </message>
    <message>
        <source>Ошибка при записи хода игрока в файл повтора!</source>
        <translation>Error while writing the move to the replay file!</translation>
    </message>
    <message>
        <source>Ошибка при закрытии файла повтора! </source>
        <translation>Error while closing the replay file! </translation>
    </message>
    <message>
        <source>строка %1 короче ключа %2</source>
        <translation>line %1 is shorter than the key %2</translation>
    </message>
    <message>
        <source>ход %1: точка удара вне 16-битного диапазона</source>
        <translation>move %1: the strike point is outside the 16-bit range</translation>
    </message>
    <message>
        <source>ход %1: удар сильнее, чем может дать игра</source>
        <translation>move %1: the strike is stronger than the game can give</translation>
    </message>
    <message>
        <source>ход %1: сила горшка вне 0..100</source>
        <translation>move %1: the pot force is outside 0..100</translation>
    </message>
    <message>
        <source>порядок ходов не называет каждую рыбу 1..%1 по одному разу</source>
        <translation>the turn order does not name each fish 1..%1 exactly once</translation>
    </message>
    <message>
        <source>CurSgin вне 1..%1</source>
        <translation>CurSgin outside 1..%1</translation>
    </message>
    <message>
        <source>CurNG вне 1..%1</source>
        <translation>CurNG outside 1..%1</translation>
    </message>
    <message>
        <source>Ошибка при открытии файла повтора! Файл пуст.</source>
        <translation>Error while opening the replay file! The file is empty.</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла повтора! Возможно, он поврежден или не содержит сохраненную игру.</source>
        <translation>Error while reading the replay file! It may be damaged or hold no saved game.</translation>
    </message>
    <message>
        <source>Размеры поля заданы неверно.</source>
        <translation>The desk size is wrong.</translation>
    </message>
    <message>
        <source>ход %1: переполнение числа</source>
        <translation>move %1: a number overflows</translation>
    </message>
    <message>
        <source>WhoSgin%1 вне 0..%2</source>
        <translation>WhoSgin%1 outside 0..%2</translation>
    </message>
    <message>
        <source>CurG вне 1..%1</source>
        <translation>CurG outside 1..%1</translation>
    </message>
    <message>
        <source>Ошибка при открытии файла повтора! Файл слишком большой (%1 байт, запись игры занимает не больше %2 байт).</source>
        <translation>Error opening the replay file! The file is too large (%1 bytes; a game record takes at most %2 bytes).</translation>
    </message>
    <message>
        <source>Ошибка при загрузке параметров: Переполнение (%1)</source>
        <translation>Error loading the settings: overflow (%1)</translation>
    </message>
    <message>
        <source>файл повтора не открыт</source>
        <translation>the replay file is not open</translation>
    </message>
    <message>
        <source>не все данные записаны</source>
        <translation>not all of the data was written</translation>
    </message>
    <message>
        <source>Игра продолжится без записи повтора.</source>
        <translation>The game goes on without recording a replay.</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>диск или папка только для чтения</source>
        <translation>the disk or folder is read-only</translation>
    </message>
    <message>
        <source>нет прав на запись в эту папку или файл</source>
        <translation>no permission to write to this folder or file</translation>
    </message>
    <message>
        <source>неверное имя файла или нет такой папки</source>
        <translation>invalid file name, or no such folder</translation>
    </message>
    <message>
        <source>под этим именем уже есть папка</source>
        <translation>a folder already has this name</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>неверное имя файла</source>
        <translation>invalid file name</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода на диске</source>
        <translation>disk input/output error</translation>
    </message>
    <message>
        <source>файл не создаётся</source>
        <translation>the file cannot be created</translation>
    </message>
    <message>
        <source>файл не удалось поставить на место старого</source>
        <translation>the file could not replace the old one</translation>
    </message>
    <message>
        <source>Ошибка при открытии файла повтора! %1</source>
        <translation>Error while opening the replay file! %1</translation>
    </message>
    <message>
        <source>Ошибка при загрузке параметров: %1</source>
        <translation>Error while loading the settings: %1</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла повтора: %1</source>
        <translation>Error while reading the replay file: %1</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла: %1</source>
        <translation>Error while reading the file: %1</translation>
    </message>
    <message>
        <source>Ошибка при записи файла:%1. Возможно, имя неверное или текст слишком большой.</source>
        <translation>Error while writing the file:%1. The name may be wrong or the text too large.</translation>
    </message>
    <message>
        <source>Ошибка при загрузке файла настроек:</source>
        <translation>Error while loading the settings file:</translation>
    </message>
    <message>
        <source>Обнаружена некорректная запись в файле </source>
        <translation>An incorrect entry was found in the file </translation>
    </message>
    <message>
        <source>Значение параметра будет установлено по умолчанию.</source>
        <translation>The value will be set to its default.</translation>
    </message>
    <message>
        <source>Ошибка при сохранении файла настроек:</source>
        <translation>Error while saving the settings file:</translation>
    </message>
    <message>
        <source>Ошибка при загрузке списка имен!</source>
        <translation>Error while loading the list of names!</translation>
    </message>
    <message>
        <source>Рыба</source>
        <translation>Fish</translation>
    </message>
    <message>
        <source>файл слишком большой (%1 байт, файл игры занимает не больше %2 байт)</source>
        <translation>the file is too large (%1 bytes; a file of the game takes at most %2 bytes)</translation>
    </message>
    <message>
        <source>Не удалось открыть зал славы:</source>
        <translation>The hall of fame could not be opened:</translation>
    </message>
    <message>
        <source>Зал славы записан более новой версией Plotvex; матчи этой игры в него не попадут.</source>
        <translation>The hall of fame was written by a newer version of Plotvex; the matches of this game will not go into it.</translation>
    </message>
    <message>
        <source>Зал славы повреждён, и его файл не удалось убрать:</source>
        <translation>The hall of fame is damaged and its file could not be moved aside:</translation>
    </message>
    <message>
        <source>Файл зала славы повреждён. Он сохранён как %1, зал славы начат заново.</source>
        <translation>The hall of fame file is damaged. It was kept as %1 and the hall of fame begins anew.</translation>
    </message>
    <message>
        <source>Зал славы недоступен.</source>
        <translation>The hall of fame is not available.</translation>
    </message>
    <message>
        <source>Зал славы занят другой программой, и матч не удалось отложить:</source>
        <translation>The hall of fame is held by another program, and the match could not be kept for later:</translation>
    </message>
    <message>
        <source>Зал славы занят другой программой. Матч сохранён в файле %1 и попадёт в зал славы позже.</source>
        <translation>The hall of fame is held by another program. The match was kept in the file %1 and will go into the hall of fame later.</translation>
    </message>
</context>
<context>
    <name>SavedGame</name>
    <message>
        <source>порядок ходов не называет каждую рыбу 1..%1 по одному разу</source>
        <translation>the turn order does not name each fish 1..%1 exactly once</translation>
    </message>
    <message>
        <source>порядок выбывания называет рыбу вне 1..%1</source>
        <translation>the order of perishing names a fish outside 1..%1</translation>
    </message>
    <message>
        <source>CurNG вне 1..%1</source>
        <translation>CurNG outside 1..%1</translation>
    </message>
    <message>
        <source>CurSgin вне 1..%1</source>
        <translation>CurSgin outside 1..%1</translation>
    </message>
    <message>
        <source>CurG не называет живую рыбу</source>
        <translation>CurG names no living fish</translation>
    </message>
    <message>
        <source>число игроков вне 2..8</source>
        <translation>the number of players is outside 2..8</translation>
    </message>
    <message>
        <source>%1 не конечно</source>
        <translation>%1 is not finite</translation>
    </message>
    <message>
        <source>Ошибка при загрузке параметров: </source>
        <translation>Error while loading the settings: </translation>
    </message>
    <message>
        <source>CurG вне 16-битного диапазона</source>
        <translation>CurG is outside the 16-bit range</translation>
    </message>
    <message>
        <source>рыба %1: место вне 16-битного диапазона</source>
        <translation>fish %1: the place is outside the 16-bit range</translation>
    </message>
    <message>
        <source>рыба %1: число не конечно</source>
        <translation>fish %1: a number is not finite</translation>
    </message>
    <message>
        <source>рыба %1 не стоит на месте</source>
        <translation>fish %1 is not at rest</translation>
    </message>
    <message>
        <source>рыба %1 жива за краем поля</source>
        <translation>fish %1 is alive beyond the edge of the desk</translation>
    </message>
</context>
<context>
    <name>ShowHelp</name>
    <message>
        <source>Ошибка при запуске справочной системы. Не найден главный html-файл: index.html</source>
        <translation>Error while starting the help. The main html file was not found: index_en.html</translation>
    </message>
    <message>
        <source>Ошибка при запуске Explorer'а!</source>
        <translation>Error while starting the browser!</translation>
    </message>
    <message>
        <source>index.html</source>
        <translation>index_en.html</translation>
    </message>
</context>
<context>
    <name>VideoExport</name>
    <message>
        <source>Сохранение видео</source>
        <translation>Saving a video</translation>
    </message>
    <message>
        <source>Что сохранить</source>
        <translation>What to save</translation>
    </message>
    <message>
        <source>вся игра</source>
        <translation>the whole game</translation>
    </message>
    <message>
        <source>последний удар</source>
        <translation>the last strike</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла повтора!</source>
        <translation>Error while reading the replay file!</translation>
    </message>
    <message>
        <source>Видео MP4</source>
        <translation>MP4 video</translation>
    </message>
    <message>
        <source>Видео WebM</source>
        <translation>WebM video</translation>
    </message>
    <message>
        <source>Анимированный GIF</source>
        <translation>Animated GIF</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>уже существует. Перезаписать?</source>
        <translation>already exists. Replace it?</translation>
    </message>
    <message>
        <source>Сохранение файла</source>
        <translation>Saving a file</translation>
    </message>
    <message>
        <source>Файл: </source>
        <translation>File: </translation>
    </message>
    <message>
        <source>Файл </source>
        <translation>File </translation>
    </message>
    <message>
        <source> успешно сохранен!</source>
        <translation> was saved!</translation>
    </message>
    <message>
        <source>Видео длится не больше часа: в него вошли ходы %1-%2 из %3.</source>
        <translation>A video lasts an hour at most: it holds turns %1-%2 of %3.</translation>
    </message>
    <message>
        <source>Ошибка при сохранении видео!</source>
        <translation>Error while saving the video!</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>© 1999–2001 Команда Plotvex. Все права защищены.</source>
        <translation>© 1999–2001 The Plotvex team. All rights reserved.</translation>
    </message>
    <message>
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>В игре использованы следующие технологии:</source>
        <translation>The game uses these technologies:</translation>
    </message>
    <message>
        <source>C++20
Qt 6: Widgets, Multimedia, PrintSupport
CMake</source>
        <translation>C++20
Qt 6: Widgets, Multimedia, PrintSupport
CMake</translation>
    </message>
    <message>
        <source>При возникновении проблем, вопросы предложения, пожелания, просьбы присылайте по e-mail: </source>
        <translation>Problems, questions, suggestions, wishes and requests are welcome by e-mail: </translation>
    </message>
    <message>
        <source>Кликните здесь, чтобы зайти на страницу Plotvex®</source>
        <translation>Click here to visit the Plotvex® page</translation>
    </message>
    <message>
        <source>Разработчики</source>
        <translation>Developers</translation>
    </message>
    <message>
        <source>Ошибка при загрузке изображения! Файл не существует!</source>
        <translation>Error while loading the picture! The file does not exist!</translation>
    </message>
    <message>
        <source>Группа разработчиков игры Plotvex®:</source>
        <translation>The Plotvex® development team:</translation>
    </message>
    <message>
        <source>Главный программист:</source>
        <translation>Lead programmer:</translation>
    </message>
    <message>
        <source>Никита Плотвин</source>
        <translation>Nikita Plotvin</translation>
    </message>
    <message>
        <source>Физическая модель:</source>
        <translation>Physics model:</translation>
    </message>
    <message>
        <source>Олег Лещёв</source>
        <translation>Oleg Leshchyov</translation>
    </message>
    <message>
        <source>Мария Окунева</source>
        <translation>Maria Okuneva</translation>
    </message>
    <message>
        <source>Главный дебаггер:</source>
        <translation>Chief debugger:</translation>
    </message>
    <message>
        <source>Пётр Карасёв</source>
        <translation>Pyotr Karasyov</translation>
    </message>
    <message>
        <source>Plotvex® — Рыба на вашем столе</source>
        <translation>Plotvex® — Fish on your desk</translation>
    </message>
    <message>
        <source>Работа над игрой началась 14 февраля 1999 года.</source>
        <translation>Work on the game began on 14 February 1999.</translation>
    </message>
    <message>
        <source>logo.gif</source>
        <translation>logo_en.gif</translation>
    </message>
    <message>
        <source>Страница игры Plotvex</source>
        <translation>The Plotvex page</translation>
    </message>
</context>
<context>
    <name>frmCom</name>
    <message>
        <source>Plotvex®</source>
        <translation>Plotvex®</translation>
    </message>
    <message>
        <source>Командная игра</source>
        <translation>Team game</translation>
    </message>
    <message>
        <source>В режиме "Командная игра" рыбиться могут две команды, состоящие из 4 игроков (и меньше). Создайте вашу команду нажатием на кнопку "Создать".</source>
        <translation>In the "Team game" mode two teams of up to 4 players play against each other. Create your team with the "Create" button.</translation>
    </message>
    <message>
        <source>Играющие команды</source>
        <translation>Playing teams</translation>
    </message>
    <message>
        <source>В этом списке находятся те две команды, которые примут участие в игре. Чтобы удалить команду из списка, дважды щелкните на ее названии.</source>
        <translation>This list holds the two teams that will play. To take a team off the list, double-click its name.</translation>
    </message>
    <message>
        <source>Существующие команды</source>
        <translation>Existing teams</translation>
    </message>
    <message>
        <source>Дважды щелкните на названии команды, чтобы добавить ее в список играющих команд.</source>
        <translation>Double-click the name of a team to add it to the playing teams.</translation>
    </message>
    <message>
        <source>Создать...</source>
        <translation>Create...</translation>
    </message>
    <message>
        <source>Изменить...</source>
        <translation>Change...</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Параметры...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Настройка системных параметров PVX</source>
        <translation>PVX system settings</translation>
    </message>
    <message>
        <source>Рыба!</source>
        <translation>Fish!</translation>
    </message>
    <message>
        <source>Начать игру двух команд</source>
        <translation>Start the game of two teams</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>(Команд пока нет: создайте первую кнопкой "Создать...")</source>
        <translation>(No teams yet: make the first with "Create...")</translation>
    </message>
    <message>
        <source>(Файл с настройками команд успешно загружен)</source>
        <translation>(The team file was loaded)</translation>
    </message>
    <message>
        <source>(Настройки команд были успешно сохранены в файл </source>
        <translation>(The teams were saved in the file </translation>
    </message>
    <message>
        <source>В списке играющих команд уже находятся 2 команды!</source>
        <translation>The list of playing teams already holds 2 teams!</translation>
    </message>
    <message>
        <source>Больше 8 команд создавать нельзя!</source>
        <translation>No more than 8 teams can be created!</translation>
    </message>
    <message>
        <source>Сначала выберите команду!</source>
        <translation>Choose a team first!</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить команду</source>
        <translation>Do you really want to delete the team</translation>
    </message>
    <message>
        <source>Выберите 2 команды для игры!</source>
        <translation>Choose 2 teams to play!</translation>
    </message>
    <message>
        <source>Установленные значения количества игроков у играющих команд различны. Игра с таким раскладом сил будет СВИНской!</source>
        <translation>The playing teams have different numbers of players. A game with such odds will be UNFAIR!</translation>
    </message>
    <message>
        <source>(Изменения команд еще не сохранены в файл)</source>
        <translation>(The changes to the teams are not saved to the file yet)</translation>
    </message>
</context>
<context>
    <name>frmGerb</name>
    <message>
        <source>Герб Рыбы</source>
        <translation>Fish emblem</translation>
    </message>
    <message>
        <source>Кликните, чтобы вернуться в главный экран</source>
        <translation>Click to go back to the main screen</translation>
    </message>
    <message>
        <source>Напечатать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла!</source>
        <translation>Error while reading the file!</translation>
    </message>
    <message>
        <source>Напечатать герб Рыбы на принтере по умолчанию?</source>
        <translation>Print the Fish emblem on the default printer?</translation>
    </message>
    <message>
        <source>Ошибка печати:</source>
        <translation>Printing error:</translation>
    </message>
    <message>
        <source>biggerb.gif</source>
        <translation>biggerb_en.gif</translation>
    </message>
</context>
<context>
    <name>frmHall</name>
    <message>
        <source>Зал славы</source>
        <translation>Hall of fame</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Матчей</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Побед</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>Доля побед</source>
        <translation>Win share</translation>
    </message>
    <message>
        <source>Сбито рыб</source>
        <translation>Knocked off</translation>
    </message>
    <message>
        <source>Лучшая серия</source>
        <translation>Best streak</translation>
    </message>
    <message>
        <source>Игроки</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Один на один</source>
        <translation>Head to head</translation>
    </message>
    <message>
        <source>против</source>
        <translation>against</translation>
    </message>
    <message>
        <source>Последние матчи</source>
        <translation>Recent matches</translation>
    </message>
    <message>
        <source>Когда</source>
        <translation>When</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Победитель</source>
        <translation>Winner</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>слабый</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>средний</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>сильный</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>мастер</source>
        <translation>master</translation>
    </message>
    <message>
        <source>командная</source>
        <translation>team</translation>
    </message>
    <message>
        <source>загруженная</source>
        <translation>loaded</translation>
    </message>
    <message>
        <source>по сети</source>
        <translation>network</translation>
    </message>
    <message>
        <source>быстрая</source>
        <translation>quick</translation>
    </message>
    <message>
        <source>(все сгинули)</source>
        <translation>(all perished)</translation>
    </message>
    <message>
        <source>Смотреть повтор</source>
        <translation>Watch replay</translation>
    </message>
    <message>
        <source>Выберите двух игроков.</source>
        <translation>Choose two players.</translation>
    </message>
    <message>
        <source>Выберите двух разных игроков.</source>
        <translation>Choose two different players.</translation>
    </message>
    <message>
        <source>Вместе не играли.</source>
        <translation>They have not played together.</translation>
    </message>
    <message>
        <source>Матчей вместе: %1</source>
        <translation>Matches together: %1</translation>
    </message>
    <message>
        <source>Побед: %1 : %2</source>
        <translation>Wins: %1 : %2</translation>
    </message>
    <message>
        <source>, подсказка</source>
        <translation>, hint</translation>
    </message>
    <message>
        <source>, путь</source>
        <translation>, path</translation>
    </message>
    <message>
        <source>Человек в этом матче брал подсказку или видел путь рыбы</source>
        <translation>A person in this match took a hint or was shown the fish's path</translation>
    </message>
</context>
<context>
    <name>frmLoadGame</name>
    <message>
        <source>Папки</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>Папка, в которой ищутся записанные игры</source>
        <translation>The folder searched for recorded games</translation>
    </message>
    <message>
        <source>Стол: %1×%2</source>
        <translation>Desk: %1×%2</translation>
    </message>
    <message>
        <source>Игроки: %1</source>
        <translation>Players: %1</translation>
    </message>
    <message>
        <source>На столе: %1</source>
        <translation>On the desk: %1</translation>
    </message>
    <message>
        <source>Ходов в записи: %1</source>
        <translation>Moves in the record: %1</translation>
    </message>
    <message>
        <source>Ходит: %1</source>
        <translation>Turn: %1</translation>
    </message>
    <message>
        <source>: Загрузка игры</source>
        <translation>: Load game</translation>
    </message>
    <message>
        <source>Загрузка игры</source>
        <translation>Load game</translation>
    </message>
    <message>
        <source>Записанные игры:</source>
        <translation>Saved games:</translation>
    </message>
    <message>
        <source>Выделите файл в списке и нажмите "Загрузить"</source>
        <translation>Select a file in the list and press "Load"</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Записан</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Загрузить...</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Обновить список файлов</source>
        <translation>Refresh the list of files</translation>
    </message>
    <message>
        <source>Ошибка при обновлении списка файлов!</source>
        <translation>Error while refreshing the list of files!</translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Загрузка повтора</source>
        <translation>Load replay</translation>
    </message>
    <message>
        <source>Загрузка сохраненной игры</source>
        <translation>Load a saved game</translation>
    </message>
    <message>
        <source>Ошибка при чтении диска!</source>
        <translation>Error while reading the drive!</translation>
    </message>
    <message>
        <source>Диск %1 недоступен.</source>
        <translation>The drive %1 is not available.</translation>
    </message>
    <message>
        <source>Папка %1 не найдена.</source>
        <translation>The folder %1 was not found.</translation>
    </message>
    <message>
        <source>Нет выбранных файлов!</source>
        <translation>No file is selected!</translation>
    </message>
    <message>
        <source>Указанный файл не существует!</source>
        <translation>The file does not exist!</translation>
    </message>
    <message>
        <source>Файлы повтора PVX</source>
        <translation>PVX replay files</translation>
    </message>
    <message>
        <source>Файлы игр PVX</source>
        <translation>PVX game files</translation>
    </message>
    <message>
        <source>Эта команда используется для вывода даты и времени сохраненной игры. Выделите файл и нажмите на эту кнопку еще раз.</source>
        <translation>This command shows the date and time of a saved game. Select a file and press this button again.</translation>
    </message>
    <message>
        <source>Первая строка файла короче %1 знаков.</source>
        <translation>The first line of the file is shorter than %1 characters.</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла!</source>
        <translation>Error while reading the file!</translation>
    </message>
    <message>
        <source>Информация о сохраненной игре:</source>
        <translation>About the saved game:</translation>
    </message>
    <message>
        <source>Информация о записанном повторе:</source>
        <translation>About the recorded replay:</translation>
    </message>
    <message>
        <source>дата и время записи: </source>
        <translation>date and time saved: </translation>
    </message>
    <message>
        <source>Сначала выберите файл!</source>
        <translation>Choose a file first!</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить файл</source>
        <translation>Are you sure you want to delete the file</translation>
    </message>
    <message>
        <source>Удаление сохраненной игры</source>
        <translation>Deleting a saved game</translation>
    </message>
    <message>
        <source>Ошибка при удалении файла!</source>
        <translation>Error while deleting the file!</translation>
    </message>
    <message>
        <source>Игра записана более ранней версией Plotvex. Продолжение невозможно.</source>
        <translation>The game was saved by an earlier version of Plotvex. It cannot go on.</translation>
    </message>
    <message>
        <source>Размеры поля заданы неверно.</source>
        <translation>The desk size is wrong.</translation>
    </message>
    <message>
        <source>Файл сохраненной игры поврежден. Продолжение невозможно.</source>
        <translation>The saved game file is damaged. It cannot go on.</translation>
    </message>
    <message>
        <source>Описание ошибки: </source>
        <translation>Error description: </translation>
    </message>
    <message>
        <source>Игра записана более ранней версией Plotvex. Попытаться открыть файл?</source>
        <translation>The game was saved by an earlier version of Plotvex. Try to open the file?</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Повтор удара</source>
        <translation>Strike replay</translation>
    </message>
    <message>
        <source>Пауза: ПРОБЕЛ — дальше, стрелки — удар вперёд или назад</source>
        <translation>Paused: SPACE goes on, the arrows a strike forward or back</translation>
    </message>
    <message>
        <source>Игровой стол</source>
        <translation>Game desk</translation>
    </message>
    <message>
        <source>Стрелки выбирают точку и направление удара, ENTER их подтверждает, пробел набирает силу, G — горшок, F2 — Доска</source>
        <translation>The arrows choose the point and direction of the strike, ENTER confirms them, SPACE builds the force, G is the pot, F2 the Board</translation>
    </message>
    <message>
        <source>Строка состояния: что делать сейчас, чей ход, удары и сгинувшие рыбы</source>
        <translation>Status line: what to do now, whose turn it is, strikes and perished fish</translation>
    </message>
    <message>
        <source>Думает компьютер...</source>
        <translation>The computer is thinking...</translation>
    </message>
    <message>
        <source>Инициализация....</source>
        <translation>Starting....</translation>
    </message>
    <message>
        <source>&amp;Рыба</source>
        <translation>&amp;Fish</translation>
    </message>
    <message>
        <source>Вернуться в главный экран</source>
        <translation>Back to the main screen</translation>
    </message>
    <message>
        <source>Прервать эту рыбную партию и вернуться в главное окно?</source>
        <translation>Break off this game of fish and go back to the main window?</translation>
    </message>
    <message>
        <source>Сохранить игру...</source>
        <translation>Save game...</translation>
    </message>
    <message>
        <source>Загрузить игру...</source>
        <translation>Load game...</translation>
    </message>
    <message>
        <source>Выход из игры</source>
        <translation>Exit the game</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите выйти из игры?</source>
        <translation>Are you sure you want to exit the game?</translation>
    </message>
    <message>
        <source>Рыба-то не ждет!</source>
        <translation>The fish won't wait!</translation>
    </message>
    <message>
        <source>&amp;Сервис</source>
        <translation>&amp;Service</translation>
    </message>
    <message>
        <source>Перерисовать экран</source>
        <translation>Redraw the screen</translation>
    </message>
    <message>
        <source>Показать Доску</source>
        <translation>Show the Board</translation>
    </message>
    <message>
        <source>Отчет об ошибках</source>
        <translation>Error report</translation>
    </message>
    <message>
        <source>&amp;Настройка</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Сообщать о сгинании игрока</source>
        <translation>Report a perished player</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Sound on</translation>
    </message>
    <message>
        <source>Быстродействие...</source>
        <translation>Speed...</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Ошибка при загрузке gif-файла.</source>
        <translation>Error while loading the gif file.</translation>
    </message>
    <message>
        <source>Обнаружена неустранимая ошибка. Продолжение игры невозможно.</source>
        <translation>A fatal error was found. The game cannot go on.</translation>
    </message>
    <message>
        <source>Подробности:</source>
        <translation>Details:</translation>
    </message>
    <message>
        <source>Модуль: UpdateG</source>
        <translation>Module: UpdateG</translation>
    </message>
    <message>
        <source>9 Индекс выходит за пределы допустимого диапазона</source>
        <translation>9 Subscript out of range</translation>
    </message>
    <message>
        <source>Выберите стрелками &lt;- и -&gt; точку удара, к которой будет прилагаться. Потом нажмите ENTER.</source>
        <translation>Choose with the arrows &lt;- and -&gt; the point to strike. Then press ENTER.</translation>
    </message>
    <message>
        <source>Выберите стрелками &lt;- и -&gt; точку удара. Потом нажмите ENTER.</source>
        <translation>Choose the strike point with the arrows &lt;- and -&gt;. Then press ENTER.</translation>
    </message>
    <message>
        <source>Это повтор!</source>
        <translation>This is a replay!</translation>
    </message>
    <message>
        <source>Никто не выиграл.</source>
        <translation>Nobody won.</translation>
    </message>
    <message>
        <source>Конец записи!</source>
        <translation>End of the record!</translation>
    </message>
    <message>
        <source>Просмотр повтора</source>
        <translation>Watching a replay</translation>
    </message>
    <message>
        <source>В порядке ходов нет ни одной живой рыбы.</source>
        <translation>The turn order holds no living fish.</translation>
    </message>
    <message>
        <source>Рыба закончена!</source>
        <translation>The fish is over!</translation>
    </message>
    <message>
        <source>Переход хода...</source>
        <translation>Next turn...</translation>
    </message>
    <message>
        <source>Теперь задайте силу горшка: жмите пробел некоторое время. Потом отпустите ПРОБЕЛ.</source>
        <translation>Now set the pot force: hold the space bar for a while. Then release SPACE.</translation>
    </message>
    <message>
        <source>Выбран горшок!</source>
        <translation>Pot chosen!</translation>
    </message>
    <message>
        <source>ОК. Теперь выберите направление удара. Потом нажмите ENTER.</source>
        <translation>OK. Now choose the direction of the strike. Then press ENTER.</translation>
    </message>
    <message>
        <source>ОК. Теперь задайте силу удара: жмите пробел некоторое время. Потом отпустите ПРОБЕЛ.</source>
        <translation>OK. Now set the strike force: hold the space bar for a while. Then release SPACE.</translation>
    </message>
    <message>
        <source>Задайте силу удара: жмите пробел некоторое время. Потом отпустите ПРОБЕЛ.</source>
        <translation>Set the strike force: hold the space bar for a while. Then release SPACE.</translation>
    </message>
    <message>
        <source>Вы действительно хотите завершить эту Рыбу?</source>
        <translation>Do you really want to end this Fish?</translation>
    </message>
    <message>
        <source>Ходит команда «%1»: %2</source>
        <translation>Team "%1" to move: %2</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите закрыть эту Рыбу и загрузить сохраненную игру?</source>
        <translation>Are you sure you want to close this Fish and load a saved game?</translation>
    </message>
    <message>
        <source>Файлы с сохраненной игрой PVX (*.pvx)</source>
        <translation>PVX saved game files (*.pvx)</translation>
    </message>
    <message>
        <source>Сохранение игры</source>
        <translation>Saving the game</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла.</source>
        <translation>Error while reading the file.</translation>
    </message>
    <message>
        <source>Файл %1 уже существует. Хотите перезаписать?</source>
        <translation>File %1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>Игра была успешно сохранена в файл %1</source>
        <translation>The game was saved in the file %1</translation>
    </message>
    <message>
        <source>Параметр i: %1</source>
        <translation>Parameter i: %1</translation>
    </message>
    <message>
        <source>%1 — ходит %2</source>
        <translation>%1 — to move: %2</translation>
    </message>
    <message>
        <source>Рыба %1 сгинула!!!</source>
        <translation>Fish %1 perished!!!</translation>
    </message>
    <message>
        <source>Выиграл игрок %1 !!!</source>
        <translation>The winner is player %1 !!!</translation>
    </message>
    <message>
        <source>Выиграла команда %1 !!!</source>
        <translation>The winner is team %1 !!!</translation>
    </message>
    <message>
        <source>Сила удара: %1. По завершению отпустите ПРОБЕЛ.</source>
        <translation>Strike force: %1. Release SPACE when done.</translation>
    </message>
    <message>
        <source>Сила горшка: %1. По завершению отпустите ПРОБЕЛ.</source>
        <translation>Pot force: %1. Release SPACE when done.</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>В живых не осталось никого...Все сгинули!</source>
        <translation>Nobody is left alive... All perished!</translation>
    </message>
    <message>
        <source>Отдать место компьютеру</source>
        <translation>Give the seat to the computer</translation>
    </message>
    <message>
        <source>компьютер комнаты</source>
        <translation>the room's computer</translation>
    </message>
    <message>
        <source>эта машина</source>
        <translation>this machine</translation>
    </message>
    <message>
        <source>машина «%1»</source>
        <translation>machine "%1"</translation>
    </message>
    <message>
        <source>Ходит %1 — %2</source>
        <translation>%1 to move — %2</translation>
    </message>
    <message>
        <source>компьютер</source>
        <translation>computer</translation>
    </message>
    <message>
        <source>%1 целится: точка удара выбрана, теперь направление...</source>
        <translation>%1 is aiming: the point is chosen, now the direction...</translation>
    </message>
    <message>
        <source>%1 задаёт силу удара: %2</source>
        <translation>%1 is setting the strike force: %2</translation>
    </message>
    <message>
        <source>%1 задаёт силу удара...</source>
        <translation>%1 is setting the strike force...</translation>
    </message>
    <message>
        <source>%1 бьёт горшком, сила: %2</source>
        <translation>%1 plays the pot, force: %2</translation>
    </message>
    <message>
        <source>%1 выбрал горшок и задаёт его силу...</source>
        <translation>%1 chose the pot and is setting its force...</translation>
    </message>
    <message>
        <source>Ходит компьютер: %1 целится...</source>
        <translation>The computer moves: %1 is aiming...</translation>
    </message>
    <message>
        <source>Ходит %1 (%2). Ждём удара...</source>
        <translation>%1 to move (%2). Waiting for the strike...</translation>
    </message>
    <message>
        <source>Ждём игрока %1: связь с его машиной прервалась. Осталось %2 с.</source>
        <translation>Waiting for player %1: the connection to their machine broke. %2 s left.</translation>
    </message>
    <message>
        <source>Связь с сервером прервалась.</source>
        <translation>The connection to the server broke.</translation>
    </message>
    <message>
        <source>Сохранить как видео...</source>
        <translation>Save as video...</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Горшок, сила %1</source>
        <translation>Pot, force %1</translation>
    </message>
    <message>
        <source>Сила %1</source>
        <translation>Force %1</translation>
    </message>
    <message>
        <source>Перестать смотреть эту Рыбу?</source>
        <translation>Stop watching this Fish?</translation>
    </message>
    <message>
        <source>Ходит %1 (%2). Вы смотрите игру: ждём удара...</source>
        <translation>%1 to move (%2). You are watching: waiting for the strike...</translation>
    </message>
    <message>
        <source>Догоняем игру...</source>
        <translation>Catching up with the game...</translation>
    </message>
    <message>
        <source>Вернуться в игру не удалось.</source>
        <translation>Could not go back to the game.</translation>
    </message>
    <message>
        <source>Вернуться в игру?</source>
        <translation>Go back to the game?</translation>
    </message>
    <message>
        <source>Возвращаемся в игру...</source>
        <translation>Going back to the game...</translation>
    </message>
    <message>
        <source>Во весь экран</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Ходит %1</source>
        <translation>%1's turn</translation>
    </message>
    <message>
        <source>F3 ещё раз: точка и сила</source>
        <translation>F3 again: point and force</translation>
    </message>
    <message>
        <source>Горшок. F3 ещё раз: сила</source>
        <translation>Pot. F3 again: force</translation>
    </message>
    <message>
        <source>Цель: %1, сила %2</source>
        <translation>Aim at %1, force %2</translation>
    </message>
    <message>
        <source>Сюда. %1</source>
        <translation>This way. %1</translation>
    </message>
    <message>
        <source>Цель: %1. %2</source>
        <translation>Aim at %1. %2</translation>
    </message>
</context>
<context>
    <name>frmMainMenu</name>
    <message>
        <source>Домашняя страница PVX</source>
        <translation>PVX Home Page</translation>
    </message>
    <message>
        <source>Обновления...</source>
        <translation>Update...</translation>
    </message>
    <message>
        <source>Plotvex®</source>
        <translation>Plotvex®</translation>
    </message>
    <message>
        <source>Главное меню</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>Команда Plotvex</source>
        <translation>The Plotvex team</translation>
    </message>
    <message>
        <source>Быстрая игра</source>
        <translation>Quick game</translation>
    </message>
    <message>
        <source>Обычная игра в рыбу</source>
        <translation>An ordinary game of fish</translation>
    </message>
    <message>
        <source>Командная игра</source>
        <translation>Team game</translation>
    </message>
    <message>
        <source>Рыба между командами из нескольких игроков</source>
        <translation>Fish between teams of several players</translation>
    </message>
    <message>
        <source>Загрузить игру</source>
        <translation>Load game</translation>
    </message>
    <message>
        <source>Загрузить сохраненную игру</source>
        <translation>Load a saved game</translation>
    </message>
    <message>
        <source>Загрузить повтор</source>
        <translation>Load replay</translation>
    </message>
    <message>
        <source>Хроника Рыбы</source>
        <translation>Fish chronicle</translation>
    </message>
    <message>
        <source>История игры в Рыбу с древних времен</source>
        <translation>The history of Fish since ancient times</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Описание к игре</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>Заставка</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Сервис</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Техническая поддержка</source>
        <translation>Technical support</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Выход из игры</source>
        <translation>Exit the game</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Тех.поддержка</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Отчет об ошибках</source>
        <translation>Error report</translation>
    </message>
    <message>
        <source>Выйти из игры Plotvex в систему?</source>
        <translation>Leave Plotvex for the system?</translation>
    </message>
    <message>
        <source>Кликните, чтобы увидеть герб Рыбы целиком</source>
        <translation>Click to see the whole Fish emblem</translation>
    </message>
    <message>
        <source>Необходимый файл не найден!</source>
        <translation>A file the game needs was not found!</translation>
    </message>
    <message>
        <source>biggerb.gif</source>
        <translation>biggerb_en.gif</translation>
    </message>
    <message>
        <source>Загрузка повтора игры</source>
        <translation>Load the replay of a game</translation>
    </message>
    <message>
        <source>Сетевая игра</source>
        <translation>Network game</translation>
    </message>
    <message>
        <source>Рыба с друзьями за другими компьютерами</source>
        <translation>Fish with friends at other computers</translation>
    </message>
    <message>
        <source>Зал славы</source>
        <translation>Hall of fame</translation>
    </message>
    <message>
        <source>Кто побеждает за этим столом: победы, серии, последние матчи</source>
        <translation>Who wins at this table: wins, streaks, recent matches</translation>
    </message>
</context>
<context>
    <name>frmNet</name>
    <message>
        <source>Комнаты сервера</source>
        <translation>The server's rooms</translation>
    </message>
    <message>
        <source>Комнаты на сервере: кто создал, игроки, стол, зрители и состояние; выберите одну, чтобы войти</source>
        <translation>Rooms on the server: creator, players, desk, spectators and state; choose one to enter</translation>
    </message>
    <message>
        <source>Название комнаты и её сервер</source>
        <translation>The name of the room and its server</translation>
    </message>
    <message>
        <source>Игроки комнаты</source>
        <translation>The room's players</translation>
    </message>
    <message>
        <source>Места за столом: имя, цвет, машина, кто играет и готов ли</source>
        <translation>Seats at the desk: name, colour, machine, who plays and whether ready</translation>
    </message>
    <message>
        <source>Имя нового игрока</source>
        <translation>New player's name</translation>
    </message>
    <message>
        <source>Имя игрока, которого добавит кнопка «Добавить игрока»</source>
        <translation>The name of the player that "Add player" adds</translation>
    </message>
    <message>
        <source>Разговор</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Что сказали в комнате</source>
        <translation>What was said in the room</translation>
    </message>
    <message>
        <source>Ваши слова</source>
        <translation>Your words</translation>
    </message>
    <message>
        <source>ENTER или «Сказать» отправляет их всем в комнате</source>
        <translation>ENTER or "Say" sends them to everyone in the room</translation>
    </message>
    <message>
        <source>Человек</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>Компьютер: слабый</source>
        <translation>Computer: weak</translation>
    </message>
    <message>
        <source>Компьютер: средний</source>
        <translation>Computer: medium</translation>
    </message>
    <message>
        <source>Компьютер: сильный</source>
        <translation>Computer: strong</translation>
    </message>
    <message>
        <source>Компьютер: мастер</source>
        <translation>Computer: master</translation>
    </message>
    <message>
        <source>Plotvex®</source>
        <translation>Plotvex®</translation>
    </message>
    <message>
        <source>Сетевая игра</source>
        <translation>Network game</translation>
    </message>
    <message>
        <source>Связь с сервером прервалась.</source>
        <translation>The connection to the server broke.</translation>
    </message>
    <message>
        <source>Ваше имя:</source>
        <translation>Your name:</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Создать игру на этой машине</source>
        <translation>Create a game on this machine</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Присоединиться к игре</source>
        <translation>Join a game</translation>
    </message>
    <message>
        <source>Адрес:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Код комнаты:</source>
        <translation>Room code:</translation>
    </message>
    <message>
        <source>Только смотреть</source>
        <translation>Only watch</translation>
    </message>
    <message>
        <source>Присоединиться</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Игры в локальной сети:</source>
        <translation>Games on the local network:</translation>
    </message>
    <message>
        <source>Адрес поиска игр:</source>
        <translation>Look for games at:</translation>
    </message>
    <message>
        <source>127.0.0.1 — только эта машина; 255.255.255.255 — вся локальная сеть</source>
        <translation>127.0.0.1 — this machine only; 255.255.255.255 — the whole local network</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Машина</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>Кто играет</source>
        <translation>Played by</translation>
    </message>
    <message>
        <source>Готов</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Добавить игрока</source>
        <translation>Add a player</translation>
    </message>
    <message>
        <source>Убрать игрока</source>
        <translation>Remove the player</translation>
    </message>
    <message>
        <source>Мои игроки готовы</source>
        <translation>My players are ready</translation>
    </message>
    <message>
        <source>Сказать</source>
        <translation>Say</translation>
    </message>
    <message>
        <source>Выйти из комнаты</source>
        <translation>Leave the room</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>%1 — %2:%3, игроков %4 из %5%6</source>
        <translation>%1 — %2:%3, %4 of %5 players%6</translation>
    </message>
    <message>
        <source>, идёт игра</source>
        <translation>, playing</translation>
    </message>
    <message>
        <source>компьютер комнаты</source>
        <translation>the room's computer</translation>
    </message>
    <message>
        <source> (эта)</source>
        <translation> (this one)</translation>
    </message>
    <message>
        <source>Код комнаты: %1    Адрес: %2, порт %3</source>
        <translation>Room code: %1    Address: %2, port %3</translation>
    </message>
    <message>
        <source>Код комнаты: %1</source>
        <translation>Room code: %1</translation>
    </message>
    <message>
        <source>Стол %1×%2, стенка: %3, пипы: %4, трение %5, задержка графики %6</source>
        <translation>Desk %1×%2, wall: %3, posts: %4, friction %5, graphics delay %6</translation>
    </message>
    <message>
        <source>есть</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source> — нет связи</source>
        <translation> — disconnected</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Имя игрока должно быть непустым, не длиннее %1 знаков и состоять из русских или латинских букв, цифр и знаков.</source>
        <translation>A player's name must not be empty, must be at most %1 characters long and consist of Russian or Latin letters, digits and signs.</translation>
    </message>
    <message>
        <source>Это сообщение не отправить: в нём есть знаки, которых игра не знает.</source>
        <translation>This message cannot be sent: it holds characters the game does not know.</translation>
    </message>
    <message>
        <source>Порт — число от 1 до 65535.</source>
        <translation>The port is a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>Укажите адрес, порт и код комнаты (%1 знаков).</source>
        <translation>Give the address, the port and the room code (%1 characters).</translation>
    </message>
    <message>
        <source>Не удалось сохранить выбор сетевой игры в файл %1.</source>
        <translation>Could not save your network game choices to the file %1.</translation>
    </message>
    <message>
        <source>Соединяемся с сервером...</source>
        <translation>Connecting to the server...</translation>
    </message>
    <message>
        <source>Смотрят: %1</source>
        <translation>Watching: %1</translation>
    </message>
    <message>
        <source>    Закрытая комната: передайте код тем, кого ждёте</source>
        <translation>    Private room: pass the code on to those you expect</translation>
    </message>
    <message>
        <source>    Открытая комната в списке сервера</source>
        <translation>    A public room in the server’s list</translation>
    </message>
    <message>
        <source>    Комната «%1» в списке сервера</source>
        <translation>    Room “%1” is in the server’s list</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1×%2</source>
        <translation>%1×%2</translation>
    </message>
    <message>
        <source>, стенка</source>
        <translation>, wall</translation>
    </message>
    <message>
        <source>, пипы</source>
        <translation>, posts</translation>
    </message>
    <message>
        <source>TLS (wss://)</source>
        <translation>TLS (wss://)</translation>
    </message>
    <message>
        <source>В списке уже %1 серверов: уберите ненужный.</source>
        <translation>The list already holds %1 servers: remove one you do not need.</translation>
    </message>
    <message>
        <source>Войти</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Выберите комнату в списке.</source>
        <translation>Choose a room in the list.</translation>
    </message>
    <message>
        <source>Добавить сервер</source>
        <translation>Add server</translation>
    </message>
    <message>
        <source>Добавьте сервер: его адрес, порт и TLS, если он его требует.</source>
        <translation>Add a server: its address, port, and TLS if it requires it.</translation>
    </message>
    <message>
        <source>Если адрес и порт верны, проверьте TLS: сервер, может быть, ждёт защищённого соединения (wss://).</source>
        <translation>If the address and port are right, check TLS: the server may expect a secure connection (wss://).</translation>
    </message>
    <message>
        <source>Если адрес и порт верны, проверьте TLS: сервер, может быть, не говорит по TLS или его сертификат не подтверждён.</source>
        <translation>If the address and port are right, check TLS: the server may not speak TLS, or its certificate is not trusted.</translation>
    </message>
    <message>
        <source>Закрытую комнату найдут только по её коду</source>
        <translation>A private room is found by its code alone</translation>
    </message>
    <message>
        <source>Зрители</source>
        <translation>Watchers</translation>
    </message>
    <message>
        <source>Игра через сервер</source>
        <translation>Play through a server</translation>
    </message>
    <message>
        <source>Играть</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Игроки</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Код комнаты — %1 знаков.</source>
        <translation>A room code has %1 characters.</translation>
    </message>
    <message>
        <source>Комната</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>Мест:</source>
        <translation>Seats:</translation>
    </message>
    <message>
        <source>На этой машине и в локальной сети</source>
        <translation>On this machine and the local network</translation>
    </message>
    <message>
        <source>Название комнаты — не длиннее %1 знаков, русскими или латинскими буквами, цифрами и знаками.</source>
        <translation>A room name is at most %1 characters: Russian or Latin letters, digits and signs.</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Найти игру</source>
        <translation>Find a game</translation>
    </message>
    <message>
        <source>Открытых комнат пока нет: создайте свою ниже или нажмите «Найти игру».</source>
        <translation>No open rooms yet: open one of your own below, or press “Find a game”.</translation>
    </message>
    <message>
        <source>, мест: %1</source>
        <translation>, seats: %1</translation>
    </message>
    <message>
        <source>Нет связи с сервером. «Обновить» — соединиться снова.</source>
        <translation>Not connected to the server. “Refresh” connects again.</translation>
    </message>
    <message>
        <source>Новый сервер:</source>
        <translation>New server:</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Открытая: в списке сервера</source>
        <translation>Public: in the server’s list</translation>
    </message>
    <message>
        <source>Сервер «%1».</source>
        <translation>Server “%1”.</translation>
    </message>
    <message>
        <source>Сервер «%1»: %2</source>
        <translation>Server “%1”: %2</translation>
    </message>
    <message>
        <source>Сервер:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Смотреть</source>
        <translation>Watch</translation>
    </message>
    <message>
        <source>Сначала выберите сервер или добавьте его.</source>
        <translation>First choose a server or add one.</translation>
    </message>
    <message>
        <source>Создатель</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>Создать комнату на сервере</source>
        <translation>Create a room on the server</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Стол</source>
        <translation>Desk</translation>
    </message>
    <message>
        <source>Убрать сервер</source>
        <translation>Remove server</translation>
    </message>
    <message>
        <source>Укажите адрес сервера (имя или IP-адрес) и порт от 1 до 65535.</source>
        <translation>Give the server’s address (a name or an IP address) and a port from 1 to 65535.</translation>
    </message>
    <message>
        <source>адрес</source>
        <translation>address</translation>
    </message>
    <message>
        <source>ваше имя</source>
        <translation>your name</translation>
    </message>
    <message>
        <source>ждёт игроков</source>
        <translation>waiting for players</translation>
    </message>
    <message>
        <source>идёт игра</source>
        <translation>playing</translation>
    </message>
    <message>
        <source>порт:</source>
        <translation>port:</translation>
    </message>
</context>
<context>
    <name>frmNewCom</name>
    <message>
        <source>Создание новой команды</source>
        <translation>New team</translation>
    </message>
    <message>
        <source>Здесь вы можете создать новую команду. Сначала введите ее название, потом задайте количество игроков и их имена. Чтобы вернуться в предыдущее окно, не создавая команду, нажмите "Назад".</source>
        <translation>Here you can create a new team. First type its name, then set the number of players and their names. To go back without creating a team, press "Back".</translation>
    </message>
    <message>
        <source>Название команды:</source>
        <translation>Team name:</translation>
    </message>
    <message>
        <source>Игроки</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Количество:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Случайное имя из списка имен</source>
        <translation>A random name from the name list</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Рыба</source>
        <translation>Fish</translation>
    </message>
    <message>
        <source>Изменение настроек команды</source>
        <translation>Change the team</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Надо ввести имя команды!</source>
        <translation>Type the name of the team!</translation>
    </message>
    <message>
        <source>Команда с указанным именем уже существует. Задайте другое имя.</source>
        <translation>A team with this name already exists. Choose another name.</translation>
    </message>
    <message>
        <source>Вы не ввели некоторые имена игроков.</source>
        <translation>Some player names are missing.</translation>
    </message>
    <message>
        <source>Вы действительно хотите выйти из игры?</source>
        <translation>Do you really want to exit the game?</translation>
    </message>
    <message>
        <source>Человек</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>Компьютер: слабый</source>
        <translation>Computer: weak</translation>
    </message>
    <message>
        <source>Компьютер: средний</source>
        <translation>Computer: medium</translation>
    </message>
    <message>
        <source>Компьютер: сильный</source>
        <translation>Computer: strong</translation>
    </message>
    <message>
        <source>Компьютер: мастер</source>
        <translation>Computer: master</translation>
    </message>
    <message>
        <source>Кто играет за эту рыбу</source>
        <translation>Who plays this fish</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Вкладка: размеры и трение поля, графика, звук и цвета рыб; пробел открывает её</source>
        <translation>Tab: desk size and friction, graphics, sound and fish colours; SPACE opens it</translation>
    </message>
    <message>
        <source>Вкладка: стенка, пипы, масштаб и язык; пробел открывает её</source>
        <translation>Tab: wall, posts, scale and language; SPACE opens it</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Размер окон, кнопок и текстов; действует со следующего запуска игры:</source>
        <translation>Size of windows, buttons and texts; takes effect at the next start:</translation>
    </message>
    <message>
        <source>Всё, что показывает игра, крупнее во столько раз; со следующего запуска игры</source>
        <translation>Everything the game shows is this much larger; from the next start of the game</translation>
    </message>
    <message>
        <source>Plotvex: Параметры</source>
        <translation>Plotvex: Settings</translation>
    </message>
    <message>
        <source>Общие настройки</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Дополнительно</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Общие параметры поля</source>
        <translation>General desk settings</translation>
    </message>
    <message>
        <source>Укажите размеры игрового стола (в пикселях):</source>
        <translation>Size of the playing desk (in pixels):</translation>
    </message>
    <message>
        <source>по горизонтали:</source>
        <translation>width:</translation>
    </message>
    <message>
        <source>по вертикали:</source>
        <translation>height:</translation>
    </message>
    <message>
        <source>Максимальное поле</source>
        <translation>Largest desk</translation>
    </message>
    <message>
        <source>Параметры Московской Рыбы:</source>
        <translation>Moscow Fish settings:</translation>
    </message>
    <message>
        <source>Московская Рыба</source>
        <translation>Moscow Fish</translation>
    </message>
    <message>
        <source>Игра на карте Москвы (без стенок и пип)</source>
        <translation>Play on the map of Moscow (no walls, no posts)</translation>
    </message>
    <message>
        <source>Трение поля</source>
        <translation>Desk friction</translation>
    </message>
    <message>
        <source>малое</source>
        <translation>low</translation>
    </message>
    <message>
        <source>стандартное</source>
        <translation>standard</translation>
    </message>
    <message>
        <source>большое</source>
        <translation>high</translation>
    </message>
    <message>
        <source>Графика</source>
        <translation>Graphics</translation>
    </message>
    <message>
        <source>Задайте коэффициент задержки вывода графики. Чем медленнее процессор, тем меньше должен быть этот коэффициент и наоборот.  (от 0 до 3):</source>
        <translation>Set the graphics delay. The slower the processor, the smaller this value should be, and the other way round (0 to 3):</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Этот параметр вы можете изменить в процессе игры.</source>
        <translation>You can change this value during the game.</translation>
    </message>
    <message>
        <source>Дополнительные настройки</source>
        <translation>More settings</translation>
    </message>
    <message>
        <source>Выводить сообщение о сгинании игрока сразу после этого события</source>
        <translation>Show a message as soon as a player perishes</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Sound on</translation>
    </message>
    <message>
        <source>Звуки игры: удары, стенки, горшок и победа</source>
        <translation>Game sounds: strikes, walls, the pot and victory</translation>
    </message>
    <message>
        <source>Стенка</source>
        <translation>Wall</translation>
    </message>
    <message>
        <source>Использовать стенку</source>
        <translation>Use a wall</translation>
    </message>
    <message>
        <source>Положение стенки:</source>
        <translation>Wall position:</translation>
    </message>
    <message>
        <source>слева</source>
        <translation>left</translation>
    </message>
    <message>
        <source>сверху</source>
        <translation>top</translation>
    </message>
    <message>
        <source>Включить стенку, симметричную выбранной относительно центра поля</source>
        <translation>Add the wall opposite the chosen one across the centre of the desk</translation>
    </message>
    <message>
        <source>Пипа</source>
        <translation>Posts</translation>
    </message>
    <message>
        <source>Включить пипу</source>
        <translation>Use posts</translation>
    </message>
    <message>
        <source>Расположение:</source>
        <translation>Placement:</translation>
    </message>
    <message>
        <source>2 пипы в левой части</source>
        <translation>2 posts on the left</translation>
    </message>
    <message>
        <source>2 пипы в верхней части</source>
        <translation>2 posts at the top</translation>
    </message>
    <message>
        <source>Включить 2 другие пипы, симметричные относительно центра поля</source>
        <translation>Add 2 more posts opposite them across the centre of the desk</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Вы действительно хотите выйти из игры?</source>
        <translation>Do you really want to exit the game?</translation>
    </message>
    <message>
        <source>Введенные значения некорректны. Повторите ввод.</source>
        <translation>The values entered are wrong. Please enter them again.</translation>
    </message>
    <message>
        <source>Вы указали недопустимый интервал времени графического таймера: </source>
        <translation>You entered an invalid graphics timer interval: </translation>
    </message>
    <message>
        <source>Параметр должен быть больше 0 и меньше 11.</source>
        <translation>The value must be greater than 0 and less than 11.</translation>
    </message>
    <message>
        <source>Настройка графики</source>
        <translation>Graphics settings</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Действует со следующего запуска игры:</source>
        <translation>Takes effect the next time the game starts:</translation>
    </message>
    <message>
        <source>Цвета рыб</source>
        <translation>Fish colours</translation>
    </message>
    <message>
        <source>у каждой рыбы свой цвет и номер</source>
        <translation>each fish its own colour and number</translation>
    </message>
    <message>
        <source>все рыбы одного цвета, как раньше</source>
        <translation>all fish one colour, as before</translation>
    </message>
    <message>
        <source>Цвета, которые различают и люди с нарушением цветового зрения; в командной игре — цвета команд, рыбы второй команды в полоску</source>
        <translation>Colours that people with colour-blindness tell apart too; in a team game the teams' colours, the second team's fish striped</translation>
    </message>
</context>
<context>
    <name>frmParam</name>
    <message>
        <source>Настройка параметров Real-time</source>
        <translation>Real-time settings</translation>
    </message>
    <message>
        <source>Графика</source>
        <translation>Graphics</translation>
    </message>
    <message>
        <source>Укажите коэффициент задержки вывода графики (от 0 до 3). Если игра тормозит, сделайте это число поменьше.</source>
        <translation>Graphics delay (0 to 3). If the game is slow, make it smaller.</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Вы ввели некорректные данные.</source>
        <translation>The data you entered are wrong.</translation>
    </message>
</context>
<context>
    <name>frmPictures</name>
    <message>
        <source>Сколько рыб оставалось на столе после каждого хода матча</source>
        <translation>How many fish were left on the desk after each move of the match</translation>
    </message>
    <message>
        <source>Как это было</source>
        <translation>How it went</translation>
    </message>
    <message>
        <source>Как это было:</source>
        <translation>How it went:</translation>
    </message>
    <message>
        <source>Пути рыб за весь матч; крестом отмечены места, где рыбы сгинули</source>
        <translation>The paths of the fish over the whole match; a cross marks where a fish perished</translation>
    </message>
    <message>
        <source>Рыб в игре</source>
        <translation>Fish in play</translation>
    </message>
    <message>
        <source>Рыб в игре после каждого хода</source>
        <translation>Fish in play after each turn</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Рыб</source>
        <translation>Fish</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Ударов</source>
        <translation>Strikes</translation>
    </message>
    <message>
        <source>Сбил рыб</source>
        <translation>Knocked off</translation>
    </message>
    <message>
        <source>Сам упал</source>
        <translation>Own falls</translation>
    </message>
    <message>
        <source>Самый долгий путь</source>
        <translation>Longest slide</translation>
    </message>
    <message>
        <source>Самый сильный удар</source>
        <translation>Hardest strike</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>frmReport</name>
    <message>
        <source>Отчет об ошибках</source>
        <translation>Error report</translation>
    </message>
    <message>
        <source>Здесь можно записывать ошибки бета- и предварительных версий игры по мере того, как они вам встречаются.</source>
        <translation>Here you can note the errors of beta and preview versions of the game as you meet them.</translation>
    </message>
    <message>
        <source>Отчет о программе:</source>
        <translation>Report on the program:</translation>
    </message>
    <message>
        <source>Версия программы:</source>
        <translation>Program version:</translation>
    </message>
    <message>
        <source>Дата выпуска: </source>
        <translation>Release date: </translation>
    </message>
    <message>
        <source>Подробное описание ошибок:</source>
        <translation>Detailed description of the errors:</translation>
    </message>
    <message>
        <source>Введите сюда подробное описание ошибок.</source>
        <translation>Type a detailed description of the errors here.</translation>
    </message>
    <message>
        <source>После ввода текста нажмите кнопку "Сохранить". Данные будут сохранены в файл ASREPORT.RPT в текущем каталоге.</source>
        <translation>When you have typed the text, press "Save". It will be saved in the file ASREPORT.RPT in the game's folder.</translation>
    </message>
    <message>
        <source>&amp;Сохранить и свернуть это окно</source>
        <translation>&amp;Save and minimise this window</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source> (Билд %1)</source>
        <translation> (Build %1)</translation>
    </message>
    <message>
        <source>Текст не сохранен. Сохранить его сейчас?</source>
        <translation>The text is not saved. Save it now?</translation>
    </message>
</context>
<context>
    <name>frmResult</name>
    <message>
        <source>Повтора этой партии нет.</source>
        <translation>This game has no replay.</translation>
    </message>
    <message>
        <source>Матч не закончен:</source>
        <translation>Match not finished:</translation>
    </message>
    <message>
        <source>Итоги Рыбы</source>
        <translation>Fish results</translation>
    </message>
    <message>
        <source>Итоги Рыбы:</source>
        <translation>Fish results:</translation>
    </message>
    <message>
        <source>Выиграл игрок:</source>
        <translation>Winner:</translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Рыба матча:</source>
        <translation>Match fish:</translation>
    </message>
    <message>
        <source>Рыба1</source>
        <translation>Fish1</translation>
    </message>
    <message>
        <source>Сбито Рыб:</source>
        <translation>Knocked off:</translation>
    </message>
    <message>
        <source>Урон1</source>
        <translation>Damage1</translation>
    </message>
    <message>
        <source>Общий счет:</source>
        <translation>Total score:</translation>
    </message>
    <message>
        <source>Команда1:</source>
        <translation>Team1:</translation>
    </message>
    <message>
        <source>Команда2:</source>
        <translation>Team2:</translation>
    </message>
    <message>
        <source>Сохранить повтор как...</source>
        <translation>Save replay as...</translation>
    </message>
    <message>
        <source>Загрузить повтор...</source>
        <translation>Load replay...</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>НАЧАТЬ РЫБУ ОПЯТЬ!</source>
        <translation>PLAY FISH AGAIN!</translation>
    </message>
    <message>
        <source>Продолжение матча</source>
        <translation>Continue the match</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Выиграла команда:</source>
        <translation>Winning team:</translation>
    </message>
    <message>
        <source>(победителя нет, счет прежний)</source>
        <translation>(no winner, the score stands)</translation>
    </message>
    <message>
        <source>(все сгинули)</source>
        <translation>(all perished)</translation>
    </message>
    <message>
        <source>(отсутствует)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>(неопределена)</source>
        <translation>(undecided)</translation>
    </message>
    <message>
        <source>Файлы повтора PVX</source>
        <translation>PVX replay files</translation>
    </message>
    <message>
        <source>Сохранение повтора</source>
        <translation>Saving the replay</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>уже существует. Перезаписать?</source>
        <translation>already exists. Replace it?</translation>
    </message>
    <message>
        <source>Сохранение файла</source>
        <translation>Saving a file</translation>
    </message>
    <message>
        <source>Ошибка при сохранении файла!</source>
        <translation>Error while saving the file!</translation>
    </message>
    <message>
        <source>Файл </source>
        <translation>File </translation>
    </message>
    <message>
        <source> успешно сохранен!</source>
        <translation> was saved!</translation>
    </message>
    <message>
        <source>Продолжить матч после выполнения этой команды будет невозможно. Вы уверены, что хотите загрузить повтор?</source>
        <translation>The match cannot go on after this command. Are you sure you want to load a replay?</translation>
    </message>
    <message>
        <source>Как это было</source>
        <translation>How it went</translation>
    </message>
    <message>
        <source>Пути рыб, ход матча и цифры каждого игрока</source>
        <translation>The paths of the fish, the course of the match and each player's figures</translation>
    </message>
    <message>
        <source>Сохранить как видео...</source>
        <translation>Save as video...</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>Plotvex — рыба на вашем столе</source>
        <translation>Plotvex — fish on your desk</translation>
    </message>
    <message>
        <source>Нажмите на любую клавишу, чтобы пропустить ролик.</source>
        <translation>Press any key to skip the intro.</translation>
    </message>
    <message>
        <source>Рыба - это скорость</source>
        <translation>Fish is speed</translation>
    </message>
    <message>
        <source>Рыба - это ЛЯгуха</source>
        <translation>Fish is a FROG</translation>
    </message>
    <message>
        <source>ЛЯгуха - это сила</source>
        <translation>The FROG is power</translation>
    </message>
    <message>
        <source>Рыба - это ПО СВИНУ!</source>
        <translation>Fish is FULL BLAST!</translation>
    </message>
    <message>
        <source>Рыба прямо сейчас!</source>
        <translation>Fish right now!</translation>
    </message>
    <message>
        <source>biggerb.gif</source>
        <translation>biggerb_en.gif</translation>
    </message>
    <message>
        <source>logo.gif</source>
        <translation>logo_en.gif</translation>
    </message>
    <message>
        <source>img4.gif</source>
        <translation>img4_en.gif</translation>
    </message>
</context>
<context>
    <name>frmStart</name>
    <message>
        <source>R - повтор последнего удара. При просмотре записи: пробел - пауза, стрелки - удар вперёд и назад, Home и End - начало и конец, + и - - скорость, шкалу под столом можно тянуть мышью.</source>
        <translation>R - the last strike again. Watching a replay: the space bar - pause, the arrows - a strike forward and back, Home and End - the start and the end, + and - - the speed; the timeline under the desk can be dragged with the mouse.</translation>
    </message>
    <message>
        <source>F2 - Информационная доска, F3 - подсказка (рыба-цель и направление; F3 ещё раз - точка удара и сила), F5 - перерисовать экран, F11 - во весь экран и обратно, Esc - закончить партию.</source>
        <translation>F2 - the Information Board, F3 - a hint (the fish to aim at and the direction; F3 again - the strike point and the force), F5 - redraw the screen, F11 - full screen and back, Esc - end the game.</translation>
    </message>
    <message>
        <source>Plotvex®</source>
        <translation>Plotvex®</translation>
    </message>
    <message>
        <source>Человек</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>Компьютер: слабый</source>
        <translation>Computer: weak</translation>
    </message>
    <message>
        <source>Компьютер: средний</source>
        <translation>Computer: medium</translation>
    </message>
    <message>
        <source>Компьютер: сильный</source>
        <translation>Computer: strong</translation>
    </message>
    <message>
        <source>Компьютер: мастер</source>
        <translation>Computer: master</translation>
    </message>
    <message>
        <source>Кто играет за эту рыбу</source>
        <translation>Who plays this fish</translation>
    </message>
    <message>
        <source>Быстрая игра</source>
        <translation>Quick game</translation>
    </message>
    <message>
        <source>Количество игроков:</source>
        <translation>Number of players:</translation>
    </message>
    <message>
        <source>Имена игроков (на рыбе видно, сколько поместится):</source>
        <translation>Player names (a fish shows as much as fits on it):</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Управление...</source>
        <translation>Controls...</translation>
    </message>
    <message>
        <source>Вывод информации об управлении игрой</source>
        <translation>Show how the game is controlled</translation>
    </message>
    <message>
        <source>Выбор направления происходит при нажатии клавиш СтрелкаВлево и СтрелкаВправо. Конец выбора - Enter. Выбор силы удара - длительное нажатие на пробел. Горшок - 'G'.</source>
        <translation>The direction is chosen with the Left and Right arrow keys. Enter ends the choice. Hold the space bar to set the strike force. Pot - 'G'.</translation>
    </message>
    <message>
        <source>Геймпад: крестовина или левый стик - стрелки, A - Enter, правый курок или X (держать) - пробел, Y - горшок, Start - Esc. Любой подключенный геймпад ходит за того, чья очередь.</source>
        <translation>Gamepad: the d-pad or the left stick - the arrows, A - Enter, the right trigger or X (hold) - the space bar, Y - pot, Start - Esc. Any pad plugged in moves for the player whose turn it is.</translation>
    </message>
    <message>
        <source>Вся эта информация будет показана в ходе игры.</source>
        <translation>All this is also shown during the game.</translation>
    </message>
    <message>
        <source>Управление игрой</source>
        <translation>Game controls</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Настройка системных параметров PVX</source>
        <translation>PVX system settings</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>РЫБА НЕ ЖДЕТ!!!</source>
        <translation>FISH WON'T WAIT!!!</translation>
    </message>
    <message>
        <source>НЕ ЖДЕТ!!!</source>
        <translation>WON'T WAIT!!!</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>biggerb.gif</source>
        <translation>biggerb_en.gif</translation>
    </message>
    <message>
        <source>«%1» → «%2»</source>
        <translation>“%1” → “%2”</translation>
    </message>
    <message>
        <source>Некоторые знаки в именах игроков не сохраняются в файлах игры, и они убраны:</source>
        <translation>Some characters in the players' names cannot be kept in the game's files and have been removed:</translation>
    </message>
    <message>
        <source>Проверьте имена и нажмите «РЫБА НЕ ЖДЕТ!!!» ещё раз.</source>
        <translation>Check the names and press “FISH WON'T WAIT!!!” again.</translation>
    </message>
    <message>
        <source>путь</source>
        <translation>path</translation>
    </message>
    <message>
        <source>Показывать путь: пока этот игрок целится, на столе виден путь его рыбы до первого отскока</source>
        <translation>Show the path: while this player aims, the desk shows the fish's path up to its first bounce</translation>
    </message>
    <message>
        <source>Показывать путь</source>
        <translation>Show the path</translation>
    </message>
</context>
<context>
    <name>frmXronika</name>
    <message>
        <source>: Хроника Рыбы</source>
        <translation>: Fish chronicle</translation>
    </message>
    <message>
        <source>Рыба родилась на кухне. Зимой 1961 года в заводском общежитии под Ленинградом трое соседей по комнате коротали вечера за длинным столом, покрытым клеёнкой. Кто-то щелчком пустил по клеёнке большую пальтовую пуговицу, она задела другую, и та слетела на пол. Так появилось первое правило: чья пуговица упала со стола, тот выбывает.

Пуговицы были плоские, круглые и скользкие, и за сходство с рыбками, которые плывут по столу, игру прозвали Рыбой. Играли вдвоём и втроём, по очереди, одним щелчком за ход. Спорили только о том, когда пуговица считается упавшей, и договорились: рыба сгинула, когда её середина ушла за край стола. Это правило живёт в игре до сих пор.</source>
        <translation>Fish was born in a kitchen. In the winter of 1961, in a factory hostel near Leningrad, three room-mates whiled away their evenings at a long table covered with oilcloth. Someone flicked a big coat button across the oilcloth; it hit another, and that one flew onto the floor. So the first rule appeared: whose button falls off the table is out.

The buttons were flat, round and slippery, and because they looked like little fish swimming across the table the game was called Fish. Two or three played, taking turns, one flick a turn. The only quarrel was about when a button counts as fallen, and they agreed: a fish has perished when its middle has gone over the edge of the table. That rule lives in the game to this day.</translation>
    </message>
    <message>
        <source>В начале семидесятых пуговицы сменили гардеробные номерки. Алюминиевый номерок тяжелее пуговицы, скользит дальше и, главное, у него есть дырка для крючка, а значит, и голова. Рыбу стали бить в бок, и она уже не просто летела, а закручивалась. Одни били в середину, чтобы рыба шла прямо, другие в край, чтобы она вертелась и сбивала соседей.

Игра перебралась из кухонь в студенческие общежития и конструкторские бюро, где номерков хватало на всех. Сложились два вида игры: простая рыба, где каждый сам за себя, и многорыбная, в которую за большим столом садились до восьми человек. Тогда же появился обычай: кто сгинул первым, в следующей партии ходит последним.</source>
        <translation>In the early seventies cloakroom tags took the place of buttons. An aluminium tag is heavier than a button, slides further and, above all, has a hole for the hook, and so a head. Players began to strike the fish on its side, and it no longer just flew but spun. Some struck the middle so the fish went straight, others the edge so it spun and knocked its neighbours off.

The game moved from kitchens to student hostels and design offices, where there were tags enough for everyone. Two kinds of game took shape: simple fish, each for oneself, and many-fish, with up to eight people at a big table. The custom arose then too: whoever perished first moves last in the next game.</translation>
    </message>
    <message>
        <source>К середине восьмидесятых у Рыбы появились свои мастера и свои турниры. Чтобы партии не кончались слишком быстро, к краям стола стали приставлять линейки: от этих стенок рыбы отскакивают. На стол поставили пипы, невысокие круглые столбики, о которые рыба бьётся и меняет путь. Придумали и горшок: вместо удара игрок расталкивает всех соседей разом.

Правила записали в толстую общую тетрадь, которую передавали из клуба в клуб. Рядом с простой рыбой возникла профессиональная, с оговорённым трением стола и судьёй, который следит, чтобы никто не подвинул рыбу рукавом. Выше всего ценился удар в полную силу; его с тех пор называют «по свину».</source>
        <translation>By the mid-eighties Fish had its masters and its tournaments. So that games would not end too soon, rulers were set along the edges of the table: fish bounce off these walls. Posts were put on the table, low round pegs that a fish hits and changes its path. The pot was invented too: instead of a strike, a player pushes all neighbours away at once.

The rules were written into a thick notebook passed from club to club. Beside simple fish came professional fish, with an agreed friction of the table and a judge who makes sure nobody moves a fish with a sleeve. A strike at full force was prized above all; since then it has been called "full blast".</translation>
    </message>
    <message>
        <source>В девяностых Рыба встретилась с компьютером. Первые программы писали на досуге сами игроки: рыбы на экране были кружками, а сила удара набиралась долгим нажатием на пробел, точь-в-точь как палец, который медлит перед щелчком. Экран оказался честным судьёй: он не ошибается, решая, ушла ли середина рыбы за край.

Скоро компьютерную Рыбу научили стенкам, пипам и горшку, а у игроков появился свой клуб в сети, где выкладывали правила, записи партий и таблицы турниров. Оставалось собрать всё это в одну игру для всех, кто сидит у одного экрана.</source>
        <translation>In the nineties Fish met the computer. The first programs were written by the players in their spare time: the fish on the screen were little circles, and the force of a strike grew while the space bar was held, just like a finger that lingers before the flick. The screen proved an honest judge: it never errs in deciding whether the middle of a fish has gone over the edge.

Soon computer Fish learned walls, posts and the pot, and the players got their own club on the net, where they posted rules, records of games and tournament tables. What remained was to gather it all into one game for everyone sitting at one screen.</translation>
    </message>
    <message>
        <source>Кликните на событии в левой части окна.</source>
        <translation>Click an event on the left of the window.</translation>
    </message>
    <message>
        <source>Простая рыба — самый старый вид игры. Каждый играет сам за себя, ходы идут по очереди, один удар за ход. Побеждает тот, чья рыба последней осталась на столе.</source>
        <translation>Simple fish is the oldest kind of game. Everyone plays for oneself, taking turns, one strike a turn. The winner is the one whose fish is the last left on the table.</translation>
    </message>
    <message>
        <source>Многорыбная игра — игра большой компании: за одним столом до восьми игроков. Рыбы лежат тесно, и один удачный удар может сбить со стола сразу нескольких соседей.</source>
        <translation>Many-fish is a game for a big company: up to eight players at one table. The fish lie close together, and one lucky strike can knock several neighbours off the table at once.</translation>
    </message>
    <message>
        <source>Профессиональная рыба — турнирный вид игры: стол со стенками и пипами, оговорённое трение и судья у стола. Кроме удара разрешён горшок, а команды до четырёх игроков ведут общий счёт от партии к партии.</source>
        <translation>Professional fish is the tournament kind: a table with walls and posts, an agreed friction and a judge at the table. Besides the strike the pot is allowed, and teams of up to four players keep a running score from game to game.</translation>
    </message>
    <message>
        <source>Хроника Рыбы</source>
        <translation>Fish chronicle</translation>
    </message>
    <message>
        <source>&lt;b&gt;Кухонная рыба&lt;/b&gt;&lt;br&gt;&lt;br&gt;Пуговицы, щелчки и стол под клеёнкой</source>
        <translation>&lt;b&gt;Kitchen fish&lt;/b&gt;&lt;br&gt;&lt;br&gt;Buttons, flicks and a table under oilcloth</translation>
    </message>
    <message>
        <source>&lt;b&gt;Гардеробная рыба&lt;/b&gt;&lt;br&gt;&lt;br&gt;Номерки с дыркой и первые правила</source>
        <translation>&lt;b&gt;Cloakroom fish&lt;/b&gt;&lt;br&gt;&lt;br&gt;Tags with a hole and the first rules</translation>
    </message>
    <message>
        <source>&lt;b&gt;Турнирная рыба&lt;/b&gt;&lt;br&gt;&lt;br&gt;Стенки, пипы, горшок и общая тетрадь правил</source>
        <translation>&lt;b&gt;Tournament fish&lt;/b&gt;&lt;br&gt;&lt;br&gt;Walls, posts, the pot and a common rule book</translation>
    </message>
    <message>
        <source>&lt;b&gt;Рыба на экране&lt;/b&gt;&lt;br&gt;&lt;br&gt;Первые программы и клуб любителей Рыбы в сети:</source>
        <translation>&lt;b&gt;Fish on the screen&lt;/b&gt;&lt;br&gt;&lt;br&gt;The first programs and the Fish lovers club on the net:</translation>
    </message>
    <message>
        <source>Кликните, чтобы прочитать об этом виде игры</source>
        <translation>Click to read about this kind of game</translation>
    </message>
    <message>
        <source>простая рыба</source>
        <translation>simple fish</translation>
    </message>
    <message>
        <source>многорыбная игра</source>
        <translation>many-fish game</translation>
    </message>
    <message>
        <source>профессиональная</source>
        <translation>professional</translation>
    </message>
    <message>
        <source>Клуб любителей Рыбы в сети</source>
        <translation>The Fish lovers club on the net</translation>
    </message>
    <message>
        <source>1961 – 1972</source>
        <translation>1961 – 1972</translation>
    </message>
    <message>
        <source>1972 – 1985</source>
        <translation>1972 – 1985</translation>
    </message>
    <message>
        <source>1985 – 1996</source>
        <translation>1985 – 1996</translation>
    </message>
    <message>
        <source>1996 – 1999</source>
        <translation>1996 – 1999</translation>
    </message>
    <message>
        <source>С 1999 года до наших дней: эпоха Plotvex</source>
        <translation>From 1999 to this day: the Plotvex era</translation>
    </message>
    <message>
        <source>События последних лет</source>
        <translation>Events of recent years</translation>
    </message>
    <message>
        <source>Чтобы увидеть информацию о периоде, кликните на выделенной области.</source>
        <translation>To read about a period, click a highlighted area.</translation>
    </message>
    <message>
        <source>Ссылки</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Словарь</source>
        <translation>Glossary</translation>
    </message>
    <message>
        <source>Справочная система</source>
        <translation>Help system</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>links.htm</source>
        <translation>links_en.htm</translation>
    </message>
    <message>
        <source>Не найден файл links.htm. Открытие страницы ссылок невозможно.</source>
        <translation>The file links_en.htm was not found. The links page cannot be opened.</translation>
    </message>
    <message>
        <source>voc.htm</source>
        <translation>voc_en.htm</translation>
    </message>
    <message>
        <source>Не найден файл voc.htm. Открытие словаря невозможно.</source>
        <translation>The file voc_en.htm was not found. The glossary cannot be opened.</translation>
    </message>
    <message>
        <source>1961: пуговица на клеёнке</source>
        <translation>1961: a button on the oilcloth</translation>
    </message>
    <message>
        <source>1972: первый номерок</source>
        <translation>1972: the first tag</translation>
    </message>
    <message>
        <source>1985: стенки и пипы</source>
        <translation>1985: walls and posts</translation>
    </message>
    <message>
        <source>1996: Рыба на экране</source>
        <translation>1996: Fish on the screen</translation>
    </message>
    <message>
        <source>1999: Plotvex</source>
        <translation>1999: Plotvex</translation>
    </message>
    <message>
        <source>1961 – 1972: Кухонная рыба</source>
        <translation>1961 – 1972: Kitchen fish</translation>
    </message>
    <message>
        <source>1972 – 1985: Гардеробная рыба</source>
        <translation>1972 – 1985: Cloakroom fish</translation>
    </message>
    <message>
        <source>1985 – 1996: Турнирная рыба</source>
        <translation>1985 – 1996: Tournament fish</translation>
    </message>
    <message>
        <source>1996 – 1999: Рыба на экране</source>
        <translation>1996 – 1999: Fish on the screen</translation>
    </message>
    <message>
        <source>Эпоха Plotvex (с 1999 года)</source>
        <translation>The Plotvex era (since 1999)</translation>
    </message>
    <message>
        <source>Ошибка при запуске Explorer'а!</source>
        <translation>Error while starting the browser!</translation>
    </message>
    <message>
        <source>Ошибка при запуске Explorer'a!</source>
        <translation>Error while starting the browser!</translation>
    </message>
</context>
<context>
    <name>frmXronikaInfo</name>
    <message>
        <source>: Хроника Рыбы — период</source>
        <translation>: Fish chronicle — period</translation>
    </message>
    <message>
        <source>Информация о периоде</source>
        <translation>About the period</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Вернуться в предыдущее окно</source>
        <translation>Back to the previous window</translation>
    </message>
    <message>
        <source>Выход из игры</source>
        <translation>Exit the game</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите выйти из игры?</source>
        <translation>Are you sure you want to exit the game?</translation>
    </message>
    <message>
        <source>Файл %1 поврежден или не является рисунком.</source>
        <translation>The file %1 is damaged or not a picture.</translation>
    </message>
    <message>
        <source>Файл %1 не найден.</source>
        <translation>The file %1 was not found.</translation>
    </message>
    <message>
        <source>(Ошибка при загрузке изображения)</source>
        <translation>(Error while loading the picture)</translation>
    </message>
    <message>
        <source>Не найден файл xron.dat. Переустановите Plotvex.</source>
        <translation>The file xron_en.dat was not found. Reinstall Plotvex.</translation>
    </message>
    <message>
        <source>Выделено: </source>
        <translation>Selected: </translation>
    </message>
</context>
<context>
    <name>FormWindow</name>
    <message>
        <source>Окно</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Окно больше экрана: прокрутите его, чтобы увидеть всё</source>
        <translation>The window is larger than the screen: scroll it to see everything</translation>
    </message>
</context>
<context>
    <name>MatchAnnouncer</name>
    <message>
        <source>Ходит %1</source>
        <translation>%1 to move</translation>
    </message>
    <message>
        <source>%1: горшок!</source>
        <translation>%1: the pot!</translation>
    </message>
    <message>
        <source>%1 бьёт</source>
        <translation>%1 strikes</translation>
    </message>
    <message>
        <source>Рыба %1 сгинула</source>
        <translation>Fish %1 perished</translation>
    </message>
    <message>
        <source>Выиграл игрок %1</source>
        <translation>Player %1 won</translation>
    </message>
    <message>
        <source>Выиграла команда %1</source>
        <translation>Team %1 won</translation>
    </message>
    <message>
        <source>Никто не выиграл: все рыбы сгинули</source>
        <translation>Nobody won: every fish perished</translation>
    </message>
</context>
<context>
    <name>ScreenReader</name>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>В окне «%1»</source>
        <translation>In the window "%1"</translation>
    </message>
    <message>
        <source>В группе «%1»</source>
        <translation>In the group "%1"</translation>
    </message>
    <message>
        <source>В группе «%1» окна «%2»</source>
        <translation>In the group "%1" of the window "%2"</translation>
    </message>
</context>
<context>
    <name>ReplayBar</name>
    <message>
        <source>Скорость повтора (клавиши + и -)</source>
        <translation>Replay speed (keys + and -)</translation>
    </message>
    <message>
        <source>Удар %1: %2, горшок</source>
        <translation>Strike %1: %2, a pot</translation>
    </message>
    <message>
        <source>Удар %1: %2</source>
        <translation>Strike %1: %2</translation>
    </message>
    <message>
        <source>никто не сгинул</source>
        <translation>nobody perished</translation>
    </message>
    <message>
        <source>сгинули: %1</source>
        <translation>perished: %1</translation>
    </message>
    <message>
        <source>Начало, ударов: %1</source>
        <translation>Start, strikes: %1</translation>
    </message>
    <message>
        <source>Удар %1 из %2: %3</source>
        <translation>Strike %1 of %2: %3</translation>
    </message>
    <message>
        <source>рыб: %1</source>
        <translation>fish: %1</translation>
    </message>
    <message>
        <source>пауза</source>
        <translation>paused</translation>
    </message>
</context>
<context>
    <name>StrikeReplay</name>
    <message>
        <source>Повтор удара %1: %2 (R или ESC — вернуться к игре)</source>
        <translation>Strike %1 again: %2 (R or ESC — back to the game)</translation>
    </message>
</context>
</TS>