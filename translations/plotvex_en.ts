<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>DeskPainter</name>
    <message>
        <source>Не удается загрузить файл moscow.gif</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Файл с анимированным курсором не найден.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при загрузке параметров.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание ошибки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размеры поля заданы неверно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неверное значение параметра торможения вывода графики: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoBoard</name>
    <message>
        <source>Информационная Доска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ходит игрок:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Игрок1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>из команды</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Команда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Живые игроки:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Список игроков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текущее действие:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Информация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чтобы продолжить игру, закройте эту Доску нажатием на F2. Чтобы показать Доску, нажмите F2 во время игры.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Краткая помощь:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G = Горшок!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нажмите &apos;G&apos; для активации горшка.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>Не удалось открыть %1 в браузере.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Принтер по умолчанию не найден.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка принтера.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось начать печать.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintText</name>
    <message>
        <source>Ошибка при попытке печати текста. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Устраните неполадку и нажмите &apos;Повтор&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PvxCore</name>
    <message>
        <source>Переполнение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Недопустимое значение флажка (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при чтении файла. Возможно, он поврежден или слишком большой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чтение файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при записи файла:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Возможно, имя неверное или текст слишком большой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запись файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не удалось заменить файл %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при записи игры!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание ошибки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Продолжить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запись игры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл повтора не открыт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при записи хода игрока в файл повтора!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при закрытии файла повтора! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>строка %1 короче ключа %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ход %1: точка удара вне 16-битного диапазона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ход %1: число не конечно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ход %1: удар сильнее, чем может дать игра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ход %1: сила горшка вне 0..100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>порядок ходов не называет каждую рыбу 1..%1 по одному разу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CurSgin вне 1..%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CurNG вне 1..%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при открытии файла повтора! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при открытии файла повтора! Файл пуст.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при загрузке параметров: %1 не конечно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при загрузке параметров: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при чтении файла повтора! Возможно, он поврежден или не содержит сохраненную игру.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размеры поля заданы неверно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при чтении файла повтора: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при чтении файла: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShowHelp</name>
    <message>
        <source>Ошибка при запуске справочной системы. Не найден главный html-файл: index.html</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при запуске Explorer&apos;а!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Инициализация....</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Рыба</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вернуться в главный экран</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прервать эту рыбную партию и вернуться в главное окно?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить игру...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить игру...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход из игры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы уверены, что хотите выйти из игры?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба-то не ждет!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Сервис</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перерисовать экран</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать Доску</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отчет об ошибках</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Настройка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сообщать о сгинании игрока</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстродействие...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Помошь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка при загрузке gif-файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обнаружена неустранимая ошибка. Продолжение игры невозможно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подробности:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модуль: UpdateG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметр i: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9 Индекс выходит за пределы допустимого диапазона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> сгинула!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите стрелками &lt;- и -&gt; точку удара, к которой будет прилагаться. Потом нажмите ENTER.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите стрелками &lt;- и -&gt; точку удара. Потом нажмите ENTER.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Это повтор!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выиграл игрок </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выиграла команда </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Никто не выиграл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы живых не осталось никого...Все сгинули!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конец записи!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Просмотр повтора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В порядке ходов нет ни одной живой рыбы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба закончена!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переход хода...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Теперь задайте силу горшка: жмите пробел некоторое время. Потом отпустите ПРОБЕЛ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбран горшок!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ОК. Теперь выберите направление удара. Потом нажмите ENTER.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ОК. Теперь задайте силу удара: жмите пробел некоторое время. Потом отпустите ПРОБЕЛ .</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задайте силу удара: жмите пробел некоторое время. Потом отпустите ПРОБЕЛ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сила удара: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сила горшка: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. По завершению отпустите ПРОБЕЛ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы действительно хотите завершить эту Рыбу?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmMainMenu</name>
    <message>
        <source>Plotvex®</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Главное меню</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Команда Plotvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстрая игра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обычная игра в рыбу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Командная игра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба между командами из нескольких игроков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить игру</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить сохраненную игру</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить повтор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка повтор игры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хроника Рыбы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>История игры в Рыбу с древних времен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание к игре</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заставка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервис</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Техническая поддержка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход из игры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Герб Рыбы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тех.поддержка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отчет об ошибках</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удается запустить Explorer!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выйти из игры Plotvex в систему?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Plotvex: Параметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Общие настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дополнительно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Общие параметры поля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите размеры игрового стола (в пикселях):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>по горизонтали:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>по вертикали:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Максимальное поле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры Московской Рыбы:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Московская Рыба</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Игра на карте Москвы (без стенок и пип)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Трение поля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>малое</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стандартное</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большое</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задайте коэффициент задержки вывода графики. Чем медленнее процессор, тем меньше должен быть этот коэффициент и наоборот.  (от 0 до 3):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Этот параметр вы можете изменить в процессе игры.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дополнительные настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выводить сообщение о сгинании игрока сразу после этого события</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звуки игры: удары, стенки, горшок и победа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стенка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Использовать стенку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Положение стенки:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>слева</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сверху</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включить стенку, симметричную выбранной относительно центра поля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пипа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включить пипу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Расположение:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 пипы в левой части</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 пипы в верхней части</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включить 2 другие пипы, симметричные относительно центра поля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Готово</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы действительно хотите выйти из игры?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введенные значения некорректны. Повторите ввод.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы указали недопустимый интервал времени графического таймера: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметр должен быть больше 0 и меньше 11.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка графики</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmParam</name>
    <message>
        <source>Настройка параметров Real-time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите коэффициент задержки вывода графики (от 0 до 3). Если игра тормозит, сделайте это число поменьше.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ОК</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы ввели некорректные данные.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmResult</name>
    <message>
        <source>Итоги Рыбы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итоги Рыбы:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выиграл игрок:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба матча:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сбито Рыб:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Урон1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Общий счет:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Команда1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Команда2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить повтор как...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить повтор...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>НАЧАТЬ РЫБУ ОПЯТЬ!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Продолжение матча</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выиграла команда:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(матч не закончен)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(все сгинули)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(отсутствует)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(неопределена)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>Plotvex — рыба на вашем столе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нажмите на любую клавишу, чтобы пропустить ролик.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба - это скорость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба - это ЛЯгуха</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ЛЯгуха - это сила</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба - это ПО СВИНУ!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рыба прямо сейчас!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmStart</name>
    <message>
        <source>Plotvex®</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстрая игра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Количество игроков:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Имена игроков (примечание: отображается только 5 символов):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Управление...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вывод информации об управлении игрой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбор направления происходит при нажатии клавиш СтрелкаВлево и СтрелкаВправо. Конец выбора - Enter. Выбор силы удара - длительное нажатие на пробел. Горшок - &apos;G&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вся эта информация будет показана в ходе игры.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Управление игрой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка системных параметров PVX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>РЫБА НЕ ЖДЕТ!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>НЕ ЖДЕТ!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
