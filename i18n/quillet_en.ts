<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 %2
主页：%3
技术支持：%4
</source>
        <translation>%1 %2
Home page: %3
Support: %4
</translation>
    </message>
    <message>
        <source>quillet: 不认识的选项“%1”
用 quillet --help 查看用法；以“-”开头的数据文件请写在 -- 后面。
</source>
        <translation>quillet: unknown option &quot;%1&quot;
See quillet --help for usage; write a data file whose name starts with &quot;-&quot; after --.
</translation>
    </message>
    <message>
        <source>quillet: 选项“%1”重复：一次只能写一个文件，--pdf、--xlsx、--csv 和 --convert 只能给出其中一个，且只能给出一次
用 quillet --help 查看用法。
</source>
        <translation>quillet: option &quot;%1&quot; repeated: a run writes one file; give only one of --pdf, --xlsx, --csv and --convert, and only once
See quillet --help for usage.
</translation>
    </message>
    <message>
        <source>quillet: 选项“%1”不完整：--db 和 --query 要一起给出，各给出一次，各带一个值：
  quillet --db 数据库地址 --query 查询语句 [格式文件] [运行方式]
用 quillet --help 查看用法。
</source>
        <translation>quillet: option &quot;%1&quot; incomplete: --db and --query go together, once each, each with a value:
  quillet --db DATABASE-URL --query QUERY [FORMAT-FILE] [MODE]
See quillet --help for usage.
</translation>
    </message>
    <message>
        <source>用法: quillet [选项] 数据文件 格式文件 [运行方式]
      quillet --pdf PDF文件 数据文件 格式文件 [运行方式]
      quillet --xlsx Excel文件 数据文件 格式文件 [运行方式]
      quillet --csv CSV文件 数据文件 格式文件 [运行方式]
      quillet --convert 格式文件 新格式文件
      quillet [--encoding utf-8|gbk] 数据.csv [格式文件 [运行方式]]
      quillet [--pdf PDF文件] --db 数据库地址 --query 查询语句 [格式文件] [运行方式]

按格式文件把数据文件中的报表排成一页一页的表格，在预览窗口中显示或直接打印。

参数:
  数据文件    表格各单元格的文字和页头、页尾的文字（只读，从不改写）；
              名字以 .csv 或 .tsv 结尾的是逗号或制表符分隔的文字，第一行是列标题；
              只给这样一个文件时按数据排出一个格式（有按它的名字保存的格式时用保存的）
  格式文件    完整的打印格式；有同名的保存格式时优先使用保存的格式；
              名字以 .json 结尾的是 JSON 形式的格式（见手册）
  运行方式    可省略；只有恰好给出三个参数时才读取，不区分大小写:
    （不写）         优先使用保存的格式，打开预览窗口
    Print            优先使用保存的格式，打印全部页后结束
    OnlyView         优先使用保存的格式，打开预览窗口，只能预览不能打印
    NotDef           使用给出的格式文件，打开预览窗口
    NotDefPrint      使用给出的格式文件，打印全部页后结束
    NotDefOnlyView   使用给出的格式文件，打开预览窗口，只能预览不能打印
    其他任何词按不写处理。

</source>
        <translation>Usage: quillet [options] DATA-FILE FORMAT-FILE [MODE]
       quillet --pdf PDF-FILE DATA-FILE FORMAT-FILE [MODE]
       quillet --xlsx EXCEL-FILE DATA-FILE FORMAT-FILE [MODE]
       quillet --csv CSV-FILE DATA-FILE FORMAT-FILE [MODE]
       quillet --convert FORMAT-FILE NEW-FORMAT-FILE
       quillet [--encoding utf-8|gbk] DATA.csv [FORMAT-FILE [MODE]]
       quillet [--pdf PDF-FILE] --db DATABASE-URL --query QUERY [FORMAT-FILE] [MODE]

Lays out the report of the data file in pages of tables as the format file says, and shows
them in the preview window or prints them.

Arguments:
  DATA-FILE    the texts of the table&apos;s cells and of the page heads and feet (only read, never
               written); a name ending in .csv or .tsv is text separated by commas or tabs, its
               first line the column headings; given such a file alone, a layout is made from its
               data (a layout saved under its name is used when there is one)
  FORMAT-FILE  the complete print layout; a saved layout of the same name is preferred;
               a name ending in .json is a layout in JSON form (see the manual)
  MODE         optional; read only when exactly three arguments are given, in any case:
    (none)           prefer the saved layout, open the preview window
    Print            prefer the saved layout, print all pages and end
    OnlyView         prefer the saved layout, open the preview window, view only, no printing
    NotDef           use the given format file, open the preview window
    NotDefPrint      use the given format file, print all pages and end
    NotDefOnlyView   use the given format file, open the preview window, view only, no printing
    Any other word counts as none.

</translation>
    </message>
    <message>
        <source>选项（写在数据文件前面）:
  --pdf PDF文件  不打开窗口（不需要显示器），把整个报表写成一个 PDF 文件；
                 运行方式只决定是否使用保存的格式。写成时退出状态为 0，
                 否则提示写到标准错误输出，退出状态为 1，已有的同名文件不变。
                 正在读取的数据文件、格式文件，设备、管道、文件夹，没有写入
                 权限的文件，都不会被改写；指向普通文件的链接保留，改写它指向的文件
  --xlsx Excel文件  同 --pdf，但把报表写成一个 Excel 工作簿（.xlsx）：数字仍是数字，
                 表头行冻结并在每个打印页重复，打印时按报表分页；
                 小计、总计是 SUBTOTAL 公式，各块数据行分级在小计之下，日期列是日期；
                 另一张工作表“数据”只有表头和数据行，可以筛选
  --csv CSV文件  同 --pdf，但把工作表“数据”的各行（表头一行和数据行）写成 CSV 文件：
                 UTF-8 带 BOM，数字不带千位分隔符、按列的小数位数；
                 --pdf、--xlsx 和 --csv 只能给出其中一个，且只能给出一次
  --jobs 线程数  --pdf 和窗口的“导出PDF...”同时用几个线程画页（1 到 256；
                 不写时用 QUILLET_JOBS，再不然用处理器的核数）；1 是一页接一页地画。
                 不论几个线程，写出的文件一字节不差；--xlsx 和“导出Excel...”
                 压缩工作簿时也用这么多线程
  --convert 格式文件 新格式文件
                 不打开窗口，把格式文件转换为 JSON 形式，或把 JSON 形式转换为格式文件：
                 新格式文件名以 .json 结尾时写 JSON，否则写格式文件；第一个文件是 CSV 时
                 转换按它的数据排出的格式。写成时退出状态为 0；
                 JSON 有错时提示写明文件、行、列和字段（例如 columns[3].width），退出状态为 1
  --encoding utf-8|gbk
                 CSV、TSV 数据文件的编码；不写时自动判断（有 BOM 或全是 UTF-8 时按 UTF-8，否则按 GBK）
  --lang zh|en   程序文字（窗口、对话框、提示、本说明）的语言：zh 中文，en 英文；
                 不写时按区域设置（LANGUAGE、LC_ALL、LC_MESSAGES、LANG），en_* 为英文，
                 否则为中文。报表本身的文字从不翻译
  --db 数据库地址 --query 查询语句
                 报表的数据取自一条 SQL 查询（例如 SELECT），不用数据文件；列标题是查询结果的列名，
                 空值（NULL）显示为空，日期为 yyyy-MM-dd，是非值为 是/否。两个选项要一起给出。
                 这时其余的参数是 [格式文件] [运行方式]；不给格式文件时按数据排出一个格式。
                 数据库地址:
                   sqlite:文件   SQLite 数据库文件，只读打开，不需要数据库服务器
                   postgresql://用户:密码@主机:端口/数据库?参数=值
                                 PostgreSQL（也可写 postgres://），各部分都可省略；特殊字符写成 %XX；
                                 Unix 套接字文件夹作主机时写成 %2Frun%2Fpostgresql，或写成参数
                                 ?host=/run/postgresql；其他参数（sslmode 等）交给 libpq；
                                 地址中不写密码时 libpq 读取 ~/.pgpass 或环境变量 PGPASSWORD
                 连接最多等待 10 秒；连接失败、查询出错时提示中有数据库给出的原因，退出状态为 1
  -h, --help     显示本说明后退出
  --version      显示版本号后退出
  --             选项到此为止，后面以“-”开头的参数也是文件

</source>
        <translation>Options (before the data file):
  --pdf PDF-FILE  write the whole report into one PDF file without opening a window (no display
                 needed); the mode only decides whether the saved layout is used. Exit status 0
                 when written; otherwise a message on standard error, exit status 1, and an
                 existing file of that name is left as it was. The data file and format file
                 being read, devices, pipes, folders and files without write permission are never
                 written over; a link to a regular file is kept and the file it points to written
  --xlsx EXCEL-FILE  as --pdf, but writes the report as an Excel workbook (.xlsx): numbers stay
                 numbers, the heading rows are frozen and repeated on every printed page, pages
                 break as in the report; subtotals and totals are SUBTOTAL formulas, each block&apos;s
                 data rows are grouped under their subtotal, date columns hold dates;
                 another sheet, &quot;Data&quot;, holds only the heading and the data rows, for filtering
  --csv CSV-FILE  as --pdf, but writes the rows of the sheet &quot;Data&quot; (the heading row and the data
                 rows) into a CSV file: UTF-8 with BOM, numbers without thousands separators and
                 with the column&apos;s decimals;
                 only one of --pdf, --xlsx and --csv may be given, and only once
  --jobs N       the threads --pdf and the window&apos;s &quot;Export PDF...&quot; draw pages on (1 to 256;
                 without it QUILLET_JOBS, else the number of processor cores); 1 draws one page
                 after another. Whatever the number, the file written is the same byte for byte;
                 --xlsx and &quot;Export Excel...&quot; compress the workbook on as many threads
  --convert FORMAT-FILE NEW-FORMAT-FILE
                 without opening a window, converts a format file to JSON form, or JSON form to
                 a format file: JSON when the new name ends in .json, else a format file; when
                 the first file is CSV, the layout made from its data is converted. Exit status 0
                 when written; when the JSON has a fault, the message names the file, line,
                 column and field (e.g. columns[3].width), exit status 1
  --encoding utf-8|gbk
                 the encoding of a CSV or TSV data file; without it, detected (UTF-8 when there
                 is a BOM or all of it is UTF-8, else GBK)
  --lang zh|en   the language of the program&apos;s texts (window, dialogs, messages, this help):
                 zh Chinese, en English; without it the locale decides (LANGUAGE, LC_ALL,
                 LC_MESSAGES, LANG): English for en_*, else Chinese. Reports&apos; own texts are
                 never translated
  --db DATABASE-URL --query QUERY
                 the report&apos;s data come from an SQL query (e.g. SELECT) instead of a data file;
                 the column headings are the result&apos;s column names, NULL shows empty, dates as
                 yyyy-MM-dd, true and false as the Chinese words for yes and no. The two options
                 go together. The other arguments are then [FORMAT-FILE] [MODE]; without a format
                 file a layout is made from the data.
                 Database URL:
                   sqlite:FILE   an SQLite database file, opened read-only, no server needed
                   postgresql://USER:PASSWORD@HOST:PORT/DATABASE?PARAMETER=VALUE
                                 PostgreSQL (postgres:// also works), every part may be left
                                 out; write special characters as %XX; a Unix socket folder as
                                 host is written %2Frun%2Fpostgresql, or as the parameter
                                 ?host=/run/postgresql; other parameters (sslmode etc.) go to
                                 libpq; with no password in the URL libpq reads ~/.pgpass or
                                 the environment variable PGPASSWORD
                 a connection waits 10 seconds at most; when it fails or the query has an error,
                 the message gives the database&apos;s reason, exit status 1
  -h, --help     show this help and exit
  --version      show the version number and exit
  --             end of the options: later arguments starting with &quot;-&quot; are files too

</translation>
    </message>
    <message>
        <source>环境变量:
  QUILLET_NONINTERACTIVE=1  不显示提示框：每条提示作为一行写到标准错误输出，
                            并按安全的默认值回答（确定；是否问题回答“否”）；
                            出错结束时退出状态不为 0
  QUILLET_PDF_DIR=文件夹    打印机列表中加一台名为“PDF”的打印机并设为当前打印机，
                            每个打印任务成为这个文件夹中的一个 PDF 文件
  XDG_DATA_HOME             用户的数据文件夹（默认 ~/.local/share），见下面
  QUILLET_JOBS=线程数       同 --jobs，没有给出 --jobs 时使用
  PRINTER, LPDEST           CUPS 的默认打印机
  QT_QPA_PLATFORM           Qt 的显示平台，例如 offscreen 可在没有显示器时运行

</source>
        <translation>Environment variables:
  QUILLET_NONINTERACTIVE=1  show no message boxes: each message goes as one line to standard
                            error and gets the safe default answer (OK; &quot;No&quot; to a yes/no
                            question); a run that ends in an error has a non-zero exit status
  QUILLET_PDF_DIR=FOLDER    add a printer named &quot;PDF&quot; to the printer list and make it the
                            current printer; each print job becomes a PDF file in this folder
  XDG_DATA_HOME             the user&apos;s data folder (default ~/.local/share), see below
  QUILLET_JOBS=N            as --jobs, used when --jobs is not given
  PRINTER, LPDEST           the default CUPS printer
  QT_QPA_PLATFORM           Qt&apos;s display platform, e.g. offscreen to run without a display

</translation>
    </message>
    <message>
        <source>退出状态:
  0 正常结束；1 无人值守运行或 --pdf、--xlsx、--csv、--convert 失败，或以 Print、NotDefPrint 方式运行而打印失败；
  2 选项不认识，或 --pdf、--xlsx、--csv、--convert 给出了不止一个，或 --db、--query 只给出了一个，
    或 --jobs、QUILLET_JOBS 不是 1 到 256 之间的整数

</source>
        <translation>Exit status:
  0 normal end; 1 an unattended run or --pdf, --xlsx, --csv, --convert failed, or printing failed
    in Print or NotDefPrint mode;
  2 an unknown option, or more than one of --pdf, --xlsx, --csv, --convert, or only one of --db
    and --query, or --jobs or QUILLET_JOBS not a whole number from 1 to 256

</translation>
    </message>
    <message>
        <source>保存的打印格式:
  窗口中的“保存打印格式”把格式保存为 &lt;文件夹&gt;/Format/&lt;格式文件名去掉扩展名&gt;.PFD。
  程序文件夹可以写入、又不在 /usr 或 /opt 之下时（解压在自己文件夹中的程序、编译目录），
  &lt;文件夹&gt;就是程序文件夹；否则（例如安装在 /usr/bin 的程序，不论哪个用户运行，root 也一样）
  是 $XDG_DATA_HOME/quillet（默认 ~/.local/share/quillet），启动时先在那里找
  保存的格式，再到程序文件夹中找。“删除保存的打印格式”删除启动时会使用的那个文件。
</source>
        <translation>Saved layouts:
  &quot;Save layout&quot; in the window saves the layout as &lt;FOLDER&gt;/Format/&lt;format file name without
  extension&gt;.PFD. When the program&apos;s folder is writable and not under /usr or /opt (a program
  unpacked in a folder of its own, a build folder), &lt;FOLDER&gt; is the program&apos;s folder; otherwise
  (e.g. a program installed in /usr/bin, whichever user runs it, root too) it is
  $XDG_DATA_HOME/quillet (default ~/.local/share/quillet), where a start looks for saved
  layouts first, then in the program&apos;s folder. &quot;Delete saved layout&quot; deletes the file a start
  would use.
</translation>
    </message>
    <message>
        <source>（找不到用户的数据文件夹）</source>
        <translation>(the user&apos;s data folder cannot be found)</translation>
    </message>
    <message>
        <source>  现在：程序文件夹可以写入，保存到 %1
</source>
        <translation>  Now: the program&apos;s folder is writable; layouts are saved to %1
</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>  现在：程序安装在 /usr 或 /opt 之下，不在程序文件夹中保存，保存到 %1
  启动时依次查找：%2
</source>
        <translation>  Now: the program is installed under /usr or /opt and saves nothing in its folder; layouts are saved to %1
  A start looks for them in: %2
</translation>
    </message>
    <message>
        <source>  现在：程序文件夹不能写入，保存到 %1
  启动时依次查找：%2
</source>
        <translation>  Now: the program&apos;s folder is not writable; layouts are saved to %1
  A start looks for them in: %2
</translation>
    </message>
    <message>
        <source>
手册: %1（窗口中按 F1 打开）
主页: %2  技术支持: %3
</source>
        <translation>
Manual: %1 (F1 in the window opens it)
Home page: %2  Support: %3
</translation>
    </message>
    <message>
        <source>quillet: 线程数“%1”不正确：--jobs 和 QUILLET_JOBS 要给出 1 到 %2 之间的整数
用 quillet --help 查看用法。
</source>
        <translation>quillet: wrong number of threads &quot;%1&quot;: --jobs and QUILLET_JOBS take a whole number from 1 to %2
See quillet --help for usage.
</translation>
    </message>
</context>
<context>
    <name>CsvData</name>
    <message>
        <source>数据文件“%1”第%2行：%3</source>
        <translation>Data file &quot;%1&quot;, line %2: %3</translation>
    </message>
    <message>
        <source>对数据文件“%1”读时发生错误!</source>
        <translation>Error reading data file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>引号没有结束</source>
        <translation>a quotation mark is not closed</translation>
    </message>
    <message>
        <source>不是UTF-8文字</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <source>有GBK不能表示的文字</source>
        <translation>text that GBK cannot hold</translation>
    </message>
</context>
<context>
    <name>DataFile</name>
    <message>
        <source>数据文件&quot;%1&quot;被截短了,读不到应有的数据!</source>
        <translation>Data file &quot;%1&quot; is cut short; the data it should hold cannot be read!</translation>
    </message>
    <message>
        <source>对数据文件&quot;%1&quot;读时发生错误!</source>
        <translation>Error reading data file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>数据文件&quot;%1&quot;中第%2条数据的第%3列已损坏:长度是%4个字节,超过了一个单元格最多的%5个字节!</source>
        <translation>Data file &quot;%1&quot;, record %2, column %3 is damaged: its length is %4 bytes, more than the %5 bytes a cell can hold!</translation>
    </message>
</context>
<context>
    <name>EngineError</name>
    <message>
        <source>（第%1页第%2个表格第%3行第%4列）</source>
        <translation> (page %1, table %2, row %3, column %4)</translation>
    </message>
    <message>
        <source>（第%1页第%2行第%3列）</source>
        <translation> (page %1, row %2, column %3)</translation>
    </message>
</context>
<context>
    <name>LayoutConvert</name>
    <message>
        <source>传递参数不正确!</source>
        <translation>Incorrect arguments!</translation>
    </message>
    <message>
        <source>无法写入格式文件“%1”</source>
        <translation>Cannot write format file &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>LayoutJson</name>
    <message>
        <source>应为对象 {…}</source>
        <translation>an object {…} is expected</translation>
    </message>
    <message>
        <source>不认识的字段“%1”</source>
        <translation>unknown field &quot;%1&quot;</translation>
    </message>
    <message>
        <source>应为数组 […]</source>
        <translation>an array […] is expected</translation>
    </message>
    <message>
        <source>应为整数</source>
        <translation>a whole number is expected</translation>
    </message>
    <message>
        <source>%1超出范围%2..%3</source>
        <translation>%1 is outside the range %2..%3</translation>
    </message>
    <message>
        <source>应为 true 或 false</source>
        <translation>true or false is expected</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>应为 %1 之一</source>
        <translation>one of %1 is expected</translation>
    </message>
    <message>
        <source>应为文字 &quot;…&quot;</source>
        <translation>a text &quot;…&quot; is expected</translation>
    </message>
    <message>
        <source>文字中有 GBK 不能表示的字符</source>
        <translation>the text has characters that GBK cannot hold</translation>
    </message>
    <message>
        <source>文字有%1字节（GBK），最多%2字节</source>
        <translation>the text has %1 bytes (GBK), at most %2 are allowed</translation>
    </message>
    <message>
        <source>颜色应写作 #rrggbb（六位十六进制）</source>
        <translation>a colour is written #rrggbb (six hexadecimal digits)</translation>
    </message>
    <message>
        <source>共%1行，最多%2行</source>
        <translation>%1 entries, at most %2 are allowed</translation>
    </message>
    <message>
        <source>共%1列，最多%2列</source>
        <translation>%1 columns, at most %2 are allowed</translation>
    </message>
    <message>
        <source>应为 0..254 的整数或 &quot;text&quot;（文字列）</source>
        <translation>a whole number 0..254 or &quot;text&quot; (a text column) is expected</translation>
    </message>
    <message>
        <source>第500列之后没有列线</source>
        <translation>there is no column rule after column 500</translation>
    </message>
    <message>
        <source>第500行之后没有行线</source>
        <translation>there is no row rule after row 500</translation>
    </message>
    <message>
        <source>共%1个合并单元格，最多%2个合并单元格</source>
        <translation>%1 merged cells, at most %2 are allowed</translation>
    </message>
    <message>
        <source>对象没有结束（缺少“}”或“,”）</source>
        <translation>object not ended (&quot;}&quot; or &quot;,&quot; missing)</translation>
    </message>
    <message>
        <source>字段名后缺少“:”</source>
        <translation>&quot;:&quot; missing after the field name</translation>
    </message>
    <message>
        <source>数组没有结束（缺少“]”或“,”）</source>
        <translation>array not ended (&quot;]&quot; or &quot;,&quot; missing)</translation>
    </message>
    <message>
        <source>缺少“,”</source>
        <translation>&quot;,&quot; missing</translation>
    </message>
    <message>
        <source>不是正确的值</source>
        <translation>not a valid value</translation>
    </message>
    <message>
        <source>数字后文字意外结束</source>
        <translation>the text ends unexpectedly after a number</translation>
    </message>
    <message>
        <source>不是正确的数字</source>
        <translation>not a valid number</translation>
    </message>
    <message>
        <source>不正确的转义符</source>
        <translation>invalid escape sequence</translation>
    </message>
    <message>
        <source>文字没有结束（缺少“&quot;”）</source>
        <translation>text not ended (closing &apos;&quot;&apos; missing)</translation>
    </message>
    <message>
        <source>嵌套太深</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>JSON 结束后还有多余的内容</source>
        <translation>more content after the end of the JSON</translation>
    </message>
    <message>
        <source>不是正确的 JSON</source>
        <translation>not valid JSON</translation>
    </message>
    <message>
        <source>不是 UTF-8 文字</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <source>格式文件“%1”第%2行第%3列：%4</source>
        <translation>Format file &quot;%1&quot;, line %2, column %3: %4</translation>
    </message>
    <message>
        <source>格式文件“%1”第%2行第%3列，%4：%5</source>
        <translation>Format file &quot;%1&quot;, line %2, column %3, %4: %5</translation>
    </message>
    <message>
        <source>格式文件“%1”不存在!</source>
        <translation>Format file &quot;%1&quot; does not exist!</translation>
    </message>
    <message>
        <source>对格式文件“%1”读时发生错误!</source>
        <translation>Error reading format file &quot;%1&quot;!</translation>
    </message>
</context>
<context>
    <name>OutputMessages</name>
    <message>
        <source>磁盘已满</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>The disk quota is exceeded</translation>
    </message>
    <message>
        <source>文件超出了允许的大小</source>
        <translation>The file is larger than allowed</translation>
    </message>
    <message>
        <source>没有写入的权限</source>
        <translation>No permission to write</translation>
    </message>
    <message>
        <source>磁盘只能读，不能写</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>文件夹不存在，也无法建立</source>
        <translation>The folder does not exist and cannot be created</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>This is a folder</translation>
    </message>
    <message>
        <source>文件名或路径太长</source>
        <translation>The file name or path is too long</translation>
    </message>
    <message>
        <source>路径中的链接绕成了一个圈</source>
        <translation>The links in the path form a loop</translation>
    </message>
    <message>
        <source>写入时发生错误(错误代码%1)</source>
        <translation>An error occurred while writing (error code %1)</translation>
    </message>
    <message>
        <source>没有在文件夹“%1”中写入的权限</source>
        <translation>No permission to write in the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>这是正在使用的数据文件或格式文件</source>
        <translation>This is the data file or format file in use</translation>
    </message>
    <message>
        <source>这不是普通文件(是设备、管道或套接字)</source>
        <translation>This is not a regular file (it is a device, pipe or socket)</translation>
    </message>
    <message>
        <source>没有写入这个文件的权限</source>
        <translation>No permission to write this file</translation>
    </message>
    <message>
        <source>这是一个指向不存在的文件的链接</source>
        <translation>This is a link to a file that does not exist</translation>
    </message>
    <message>
        <source>这是一个链接，指向的不是普通文件</source>
        <translation>This is a link to something that is not a regular file</translation>
    </message>
    <message>
        <source>这是一个绕成圈的链接，最终指向它自己</source>
        <translation>This is a link that loops back to itself</translation>
    </message>
    <message>
        <source>不能写入“%1”：%2</source>
        <translation>Cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>PageOutput</name>
    <message>
        <source>无法开始打印作业</source>
        <translation>Cannot start the print job</translation>
    </message>
    <message>
        <source>打印作业没有正常结束</source>
        <translation>The print job did not end normally</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>PdfExport</name>
    <message>
        <source>打印预览窗体</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>传递参数不正确!</source>
        <translation>Incorrect arguments!</translation>
    </message>
    <message>
        <source>发生了未知的错误</source>
        <translation>An unknown error occurred</translation>
    </message>
</context>
<context>
    <name>SqlData</name>
    <message>
        <source>应写成 sqlite:文件 或 postgresql://用户:密码@主机:端口/数据库</source>
        <translation>write sqlite:FILE or postgresql://USER:PASSWORD@HOST:PORT/DATABASE</translation>
    </message>
    <message>
        <source>没有安装 SQLite 数据库驱动（软件包 libqt6sql6-sqlite）</source>
        <translation>The SQLite database driver is not installed (package libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>没有安装 PostgreSQL 数据库驱动（软件包 libqt6sql6-psql）</source>
        <translation>The PostgreSQL database driver is not installed (package libqt6sql6-psql)</translation>
    </message>
    <message>
        <source>数据库文件“%1”不存在</source>
        <translation>Database file &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>数据库文件“%1”打不开：没有读的权限</source>
        <translation>Database file &quot;%1&quot; cannot be opened: no permission to read it</translation>
    </message>
    <message>
        <source>“%1”是一个文件夹，不是数据库文件</source>
        <translation>&quot;%1&quot; is a folder, not a database file</translation>
    </message>
    <message>
        <source>连接数据库失败：%1</source>
        <translation>Connecting to the database failed: %1</translation>
    </message>
    <message>
        <source>查询出错：%1</source>
        <translation>Query error: %1</translation>
    </message>
    <message>
        <source>查询没有结果：只有取出数据的查询（例如 SELECT）才能作为报表的数据</source>
        <translation>The query has no result: only a query that fetches data (e.g. SELECT) can give a report its data</translation>
    </message>
    <message>
        <source>查询结果的列名“%1”：有GBK不能表示的文字</source>
        <translation>Column name &quot;%1&quot; of the query result: text that GBK cannot hold</translation>
    </message>
    <message>
        <source>查询结果无法写入临时文件夹“%1”：%2</source>
        <translation>The query result cannot be written to the temporary folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>查询结果第%1行“%2”列：有GBK不能表示的文字</source>
        <translation>Query result row %1, column &quot;%2&quot;: text that GBK cannot hold</translation>
    </message>
    <message>
        <source>读查询结果时出错：%1</source>
        <translation>Error reading the query result: %1</translation>
    </message>
    <message>
        <source>数据库地址“%1”没有数据库文件名：%2</source>
        <translation>Database address &quot;%1&quot; has no database file name: %2</translation>
    </message>
    <message>
        <source>数据库地址“%1”不认识：%2</source>
        <translation>Database address &quot;%1&quot; is not recognised: %2</translation>
    </message>
    <message>
        <source>数据库地址“%1”写得不对：用户、密码、主机、端口或数据库名中有不对的字符（特殊字符请写成 %XX）</source>
        <translation>Database address &quot;%1&quot; is malformed: a wrong character in the user, password, host, port or database name (write special characters as %XX)</translation>
    </message>
    <message>
        <source>数据库地址“%1”的参数“%2”应写成 名字=值</source>
        <translation>Database address &quot;%1&quot;: parameter &quot;%2&quot; must be written name=value</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>格式文件&quot;%1&quot;不存在!</source>
        <translation>Format file &quot;%1&quot; does not exist!</translation>
    </message>
    <message>
        <source>格式文件&quot;%1&quot;格式不对!</source>
        <translation>Format file &quot;%1&quot; is not in the right format!</translation>
    </message>
    <message>
        <source>对格式文件&quot;%1&quot;读时发生错误!</source>
        <translation>Error reading format file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>此程序不支持这个版的格式文件%1</source>
        <translation>This program does not support this version of the format file %1</translation>
    </message>
    <message>
        <source>对格式文件&quot;%1&quot;操作时发生错误!</source>
        <translation>Error working on format file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>数据文件&quot;%1&quot;不存在!</source>
        <translation>Data file &quot;%1&quot; does not exist!</translation>
    </message>
    <message>
        <source>数据文件&quot;%1&quot;格式不对!</source>
        <translation>Data file &quot;%1&quot; is not in the right format!</translation>
    </message>
    <message>
        <source>此程序不支持这个版的数据文件%1</source>
        <translation>This program does not support this version of the data file %1</translation>
    </message>
    <message>
        <source>对数据文件&quot;%1&quot;操作时发生错误!</source>
        <translation>Error working on data file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>数据&quot;%1&quot;没有一列，排不出表格!</source>
        <translation>Data &quot;%1&quot; has no column; no table can be laid out!</translation>
    </message>
    <message>
        <source>传递参数不正确!</source>
        <translation>Incorrect arguments!</translation>
    </message>
    <message>
        <source>对数据文件&quot;%1&quot;读时发生错误!</source>
        <translation>Error reading data file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>没有安装打印机</source>
        <translation>No printer is installed</translation>
    </message>
</context>
<context>
    <name>TableDraw</name>
    <message>
        <source>“%1”不是有效的数值</source>
        <translation>&quot;%1&quot; is not a valid number</translation>
    </message>
</context>
<context>
    <name>XlsxReport</name>
    <message>
        <source>发生了未知的错误</source>
        <translation>An unknown error occurred</translation>
    </message>
    <message>
        <source>无法在工作簿中添加工作表</source>
        <translation>Cannot add a sheet to the workbook</translation>
    </message>
    <message>
        <source>数据(%1)</source>
        <translation>Data (%1)</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>“%1”不是有效的数值</source>
        <translation>&quot;%1&quot; is not a valid number</translation>
    </message>
    <message>
        <source>报表</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>打印预览窗体</source>
        <translation>Print Preview</translation>
    </message>
</context>
</TS>
