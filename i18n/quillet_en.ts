<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AccessibleWindow</name>
    <message>
        <source>%1至%2厘米</source>
        <translation>%1 to %2 cm</translation>
    </message>
    <message>
        <source>页面</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>第%1页 共%2页 %3</source>
        <translation>Page %1 of %2 %3</translation>
    </message>
    <message>
        <source>页面区</source>
        <translation>Page area</translation>
    </message>
    <message>
        <source>缩略图</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>上标尺</source>
        <translation>Top ruler</translation>
    </message>
    <message>
        <source>左标尺</source>
        <translation>Left ruler</translation>
    </message>
    <message>
        <source>页签</source>
        <translation>Page tabs</translation>
    </message>
    <message>
        <source>页签左移</source>
        <translation>Scroll tabs left</translation>
    </message>
    <message>
        <source>页签右移</source>
        <translation>Scroll tabs right</translation>
    </message>
    <message>
        <source>页号</source>
        <translation>Page number</translation>
    </message>
    <message>
        <source>状态栏</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>提示信息</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>总页数</source>
        <translation>Page count</translation>
    </message>
    <message>
        <source>当前页</source>
        <translation>Current page</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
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
    <name>Commands</name>
    <message>
        <source>保存打印格式</source>
        <translation>Save layout</translation>
    </message>
    <message>
        <source>将当前打印格式保存起来，供以后打印使用</source>
        <translation>Save the current layout for later printing</translation>
    </message>
    <message>
        <source>删除保存的打印格式</source>
        <translation>Delete saved layout</translation>
    </message>
    <message>
        <source>删除当前保存的格式</source>
        <translation>Delete the saved layout of this report</translation>
    </message>
    <message>
        <source>保存到图片</source>
        <translation>Save as picture</translation>
    </message>
    <message>
        <source>将当前打印内容保存到指定的图片文件中</source>
        <translation>Save the current page to a picture file</translation>
    </message>
    <message>
        <source>导出PDF...</source>
        <translation>Export PDF...</translation>
    </message>
    <message>
        <source>将全部打印内容导出到指定的PDF文件中</source>
        <translation>Export the whole report to a PDF file</translation>
    </message>
    <message>
        <source>导出Excel...</source>
        <translation>Export Excel...</translation>
    </message>
    <message>
        <source>将全部打印内容导出到指定的Excel工作簿中</source>
        <translation>Export the whole report to an Excel workbook</translation>
    </message>
    <message>
        <source>导出CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>将全部数据行导出到指定的CSV文件中</source>
        <translation>Export all data rows to a CSV file</translation>
    </message>
    <message>
        <source>导出格式为JSON...</source>
        <translation>Export layout as JSON...</translation>
    </message>
    <message>
        <source>将当前打印格式（包括没有保存的修改）导出到指定的JSON文件中</source>
        <translation>Export the layout with unsaved edits to a JSON file</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>前一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>浏览前一页</source>
        <translation>Go to the previous page</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>浏览下一页</source>
        <translation>Go to the next page</translation>
    </message>
    <message>
        <source>第一页</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>浏览第一页</source>
        <translation>Go to the first page</translation>
    </message>
    <message>
        <source>最后一页</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>浏览最后一页</source>
        <translation>Go to the last page</translation>
    </message>
    <message>
        <source>浏览指定页...</source>
        <translation>Go to page...</translation>
    </message>
    <message>
        <source>浏览指定页</source>
        <translation>Go to a page of your choice</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>回到跳转之前浏览的页</source>
        <translation>Return to the page shown before the jump</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>重新浏览后退之前的页</source>
        <translation>Return to the page shown before going back</translation>
    </message>
    <message>
        <source>修改标题...</source>
        <translation>Edit title...</translation>
    </message>
    <message>
        <source>修改打印内容的标题</source>
        <translation>Edit the report&apos;s title</translation>
    </message>
    <message>
        <source>修改公司...</source>
        <translation>Edit company...</translation>
    </message>
    <message>
        <source>修改打印内容的公司</source>
        <translation>Edit the report&apos;s company</translation>
    </message>
    <message>
        <source>修改打印行数...</source>
        <translation>Rows per table...</translation>
    </message>
    <message>
        <source>修改打印表格行数</source>
        <translation>Change the number of table rows printed</translation>
    </message>
    <message>
        <source>修改页头...</source>
        <translation>Edit page header...</translation>
    </message>
    <message>
        <source>修改页尾...</source>
        <translation>Edit page footer...</translation>
    </message>
    <message>
        <source>设置统一行高...</source>
        <translation>Set all row heights...</translation>
    </message>
    <message>
        <source>恢复合并的列宽...</source>
        <translation>Restore merged columns...</translation>
    </message>
    <message>
        <source>恢复合并后列宽为0的列</source>
        <translation>Restore columns merged to a width of 0</translation>
    </message>
    <message>
        <source>恢复合并的行高...</source>
        <translation>Restore merged rows...</translation>
    </message>
    <message>
        <source>恢复合并后行高为0的行</source>
        <translation>Restore rows merged to a height of 0</translation>
    </message>
    <message>
        <source>水平居左</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>将打印的内容停靠在纸张的左边</source>
        <translation>Place the printout at the left of the sheet</translation>
    </message>
    <message>
        <source>水平居中</source>
        <translation>Centre horizontally</translation>
    </message>
    <message>
        <source>将打印的内容停靠在纸张的中央</source>
        <translation>Place the printout in the middle of the sheet</translation>
    </message>
    <message>
        <source>水平居右</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>将打印的内容停靠在纸张的右边</source>
        <translation>Place the printout at the right of the sheet</translation>
    </message>
    <message>
        <source>垂直居顶</source>
        <translation>Align top</translation>
    </message>
    <message>
        <source>将打印的内容停靠在纸张的顶端</source>
        <translation>Place the printout at the top of the sheet</translation>
    </message>
    <message>
        <source>垂直居中</source>
        <translation>Centre vertically</translation>
    </message>
    <message>
        <source>垂直居底</source>
        <translation>Align bottom</translation>
    </message>
    <message>
        <source>将打印的内容停靠在纸张的底端</source>
        <translation>Place the printout at the bottom of the sheet</translation>
    </message>
    <message>
        <source>页面设置...</source>
        <translation>Page setup...</translation>
    </message>
    <message>
        <source>对打印页面进行设置</source>
        <translation>Set up the printed page</translation>
    </message>
    <message>
        <source>字体设置...</source>
        <translation>Font setup...</translation>
    </message>
    <message>
        <source>对打印页面上的字体进行设置</source>
        <translation>Set the fonts of the printed page</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>撤销上一次对打印格式的修改</source>
        <translation>Undo the last change to the layout</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>重做撤销了的修改</source>
        <translation>Redo the change that was undone</translation>
    </message>
    <message>
        <source>预览比率50%</source>
        <translation>Preview at 50%</translation>
    </message>
    <message>
        <source>预览比率100%</source>
        <translation>Preview at 100%</translation>
    </message>
    <message>
        <source>打印比率50%</source>
        <translation>Print at 50%</translation>
    </message>
    <message>
        <source>打印比率100%</source>
        <translation>Print at 100%</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>从新显示打印页面上的内容</source>
        <translation>Show the contents of the page again</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>放大预览的页面</source>
        <translation>Enlarge the previewed page</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>缩小预览的页面</source>
        <translation>Reduce the previewed page</translation>
    </message>
    <message>
        <source>适合页宽</source>
        <translation>Fit width</translation>
    </message>
    <message>
        <source>使页面的宽度适合窗口</source>
        <translation>Fit the width of the page to the window</translation>
    </message>
    <message>
        <source>适合整页</source>
        <translation>Fit page</translation>
    </message>
    <message>
        <source>使整个页面适合窗口</source>
        <translation>Fit the whole page in the window</translation>
    </message>
    <message>
        <source>查找...</source>
        <translation>Find...</translation>
    </message>
    <message>
        <source>在全部打印内容中查找文字</source>
        <translation>Find text in the whole report</translation>
    </message>
    <message>
        <source>页面缩略图</source>
        <translation>Page thumbnails</translation>
    </message>
    <message>
        <source>在窗口左边显示各页的缩略图</source>
        <translation>Show page thumbnails at the left of the window</translation>
    </message>
    <message>
        <source>打印...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>打印指定内容</source>
        <translation>Print the pages you choose</translation>
    </message>
    <message>
        <source>设置打印机...</source>
        <translation>Printer setup...</translation>
    </message>
    <message>
        <source>设置打印机</source>
        <translation>Set up the printer</translation>
    </message>
    <message>
        <source>开始打印</source>
        <translation>Print all</translation>
    </message>
    <message>
        <source>开始打印所有内容</source>
        <translation>Print the whole report</translation>
    </message>
    <message>
        <source>帮助...</source>
        <translation>Help...</translation>
    </message>
    <message>
        <source>帮助信息</source>
        <translation>Show the manual</translation>
    </message>
    <message>
        <source>写信...</source>
        <translation>Write to us...</translation>
    </message>
    <message>
        <source>给我们的技术支持部发送电子邮件</source>
        <translation>Send an e-mail to our technical support</translation>
    </message>
    <message>
        <source>Quillet的主页</source>
        <translation>Quillet home page</translation>
    </message>
    <message>
        <source>欢迎访问我们在Internet上的网站</source>
        <translation>Visit our web site</translation>
    </message>
    <message>
        <source>关于...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>预览状态</source>
        <translation>Preview mode</translation>
    </message>
    <message>
        <source>切换为预览状态</source>
        <translation>Switch to preview mode</translation>
    </message>
    <message>
        <source>设计状态</source>
        <translation>Design mode</translation>
    </message>
    <message>
        <source>切换为设计状态</source>
        <translation>Switch to design mode</translation>
    </message>
    <message>
        <source>标准风格</source>
        <translation>Standard style</translation>
    </message>
    <message>
        <source>XP风格</source>
        <translation>XP style</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>翻页(&amp;Y)</source>
        <translation>Pa&amp;ge</translation>
    </message>
    <message>
        <source>格式(&amp;O)</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>浏览(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>状态(&amp;T)</source>
        <translation>Mo&amp;de</translation>
    </message>
    <message>
        <source>界面(&amp;I)</source>
        <translation>&amp;Interface</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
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
    <name>DialogFrame</name>
    <message>
        <source>打印预览窗体</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>水平居左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>水平居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>水平居右</source>
        <translation>Right</translation>
    </message>
</context>
<context>
    <name>EditColWidth</name>
    <message>
        <source>恢复列宽</source>
        <translation>Restore Column Width</translation>
    </message>
    <message>
        <source>要恢复的列：</source>
        <translation>Column:</translation>
    </message>
    <message>
        <source>第%1列</source>
        <translation>Column %1</translation>
    </message>
</context>
<context>
    <name>EditRowHeight</name>
    <message>
        <source>恢复行高</source>
        <translation>Restore Row Height</translation>
    </message>
    <message>
        <source>要恢复的行：</source>
        <translation>Row:</translation>
    </message>
    <message>
        <source>第%1行</source>
        <translation>Row %1</translation>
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
    <name>HelpWindow</name>
    <message>
        <source>Quillet 使用手册</source>
        <translation>Quillet User Manual</translation>
    </message>
    <message>
        <source>找不到使用手册：%1</source>
        <translation>The manual cannot be found: %1</translation>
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
    <name>LayoutHistory</name>
    <message>
        <source>无法恢复打印格式，当前的打印格式没有改变</source>
        <translation>Cannot restore the layout; the current layout is unchanged</translation>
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
    <name>PageLinesDialog</name>
    <message>
        <source>一</source>
        <translation>1</translation>
    </message>
    <message>
        <source>二</source>
        <translation>2</translation>
    </message>
    <message>
        <source>三</source>
        <translation>3</translation>
    </message>
    <message>
        <source>文字：</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>是否多行显示</source>
        <translation>Separate lines</translation>
    </message>
</context>
<context>
    <name>PageList</name>
    <message>
        <source>第%1页</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>“%1”不是有效的整数值</source>
        <translation>&quot;%1&quot; is not a valid integer</translation>
    </message>
    <message>
        <source>没有第%1页，请输入1到%2之间的页号</source>
        <translation>There is no page %1. Enter a page number from 1 to %2</translation>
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
    <name>PageProgress</name>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Cancelling…</translation>
    </message>
</context>
<context>
    <name>PageRun</name>
    <message>
        <source>打印</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>正在打印第%1页，共%2页</source>
        <translation>Printing page %1 of %2</translation>
    </message>
    <message>
        <source>发生了未知的错误</source>
        <translation>An unknown error occurred</translation>
    </message>
    <message>
        <source>%1
已送出%2页，共%3页。</source>
        <translation>%1
%2 of %3 pages were sent.</translation>
    </message>
    <message>
        <source>打印已取消，已送出%1页，共%2页。</source>
        <translation>Printing was cancelled; %1 of %2 pages were sent.</translation>
    </message>
</context>
<context>
    <name>PdfExport</name>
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
    <name>PdfReport</name>
    <message>
        <source>发生了未知的错误</source>
        <translation>An unknown error occurred</translation>
    </message>
    <message>
        <source>无法写入PDF文件“%1”，%2</source>
        <translation>Cannot write the PDF file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>PrintDlg</name>
    <message>
        <source>打印...</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印全部页</source>
        <translation>All pages</translation>
    </message>
    <message>
        <source>打印当前页</source>
        <translation>Current page</translation>
    </message>
    <message>
        <source>打印指定页</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>从</source>
        <translation>from</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
</context>
<context>
    <name>PrintReview</name>
    <message>
        <source>共%1页</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>第%1页</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>工具条</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>上标尺</source>
        <translation>Top ruler</translation>
    </message>
    <message>
        <source>左标尺</source>
        <translation>Left ruler</translation>
    </message>
    <message>
        <source>纸张 %1*%2(毫米)</source>
        <translation>Paper %1*%2 (mm)</translation>
    </message>
    <message>
        <source>翻页工具条</source>
        <translation>Page tool bar</translation>
    </message>
    <message>
        <source>提示信息栏</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>提示信息</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>预览缩放比率</source>
        <translation>Preview zoom</translation>
    </message>
    <message>
        <source>发生了未知的错误</source>
        <translation>An unknown error occurred</translation>
    </message>
    <message>
        <source>打印机:%1</source>
        <translation>Printer: %1</translation>
    </message>
    <message>
        <source>没有安装打印机</source>
        <translation>No printer installed</translation>
    </message>
    <message>
        <source> 无法照原样显示,显示为 %1*%2(厘米)</source>
        <translation> cannot be shown as it is, shown as %1*%2 (cm)</translation>
    </message>
    <message>
        <source>&#x3000;第%1页&#x3000;</source>
        <translation> Page %1 </translation>
    </message>
    <message>
        <source>设计</source>
        <translation>Design</translation>
    </message>
</context>
<context>
    <name>PrinterSetupDialog</name>
    <message>
        <source>A3 (297×420毫米)</source>
        <translation>A3 (297×420 mm)</translation>
    </message>
    <message>
        <source>A4 (210×297毫米)</source>
        <translation>A4 (210×297 mm)</translation>
    </message>
    <message>
        <source>A5 (148×210毫米)</source>
        <translation>A5 (148×210 mm)</translation>
    </message>
    <message>
        <source>B4 (257×364毫米)</source>
        <translation>B4 (257×364 mm)</translation>
    </message>
    <message>
        <source>B5 (182×257毫米)</source>
        <translation>B5 (182×257 mm)</translation>
    </message>
    <message>
        <source>Letter (216×279毫米)</source>
        <translation>Letter (216×279 mm)</translation>
    </message>
    <message>
        <source>Legal (216×356毫米)</source>
        <translation>Legal (216×356 mm)</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>自定义 (%1×%2毫米)</source>
        <translation>Custom (%1×%2 mm)</translation>
    </message>
    <message>
        <source>当前纸张</source>
        <translation>Current paper</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>横向</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>整份打印为一个作业</source>
        <translation>Print the whole report as one job</translation>
    </message>
    <message>
        <source>打印机收到整份报表，才能双面打印和逐份打印；否则每页是一个作业</source>
        <translation>The printer needs the whole report to print on both sides and to collate; otherwise each page is one job</translation>
    </message>
    <message>
        <source>逐份打印</source>
        <translation>Collate</translation>
    </message>
    <message>
        <source>多份时一份印完再印下一份；只对整份打印为一个作业时有效</source>
        <translation>With several copies, each copy is printed whole before the next; only when the whole report is one job</translation>
    </message>
    <message>
        <source>打印机(&amp;N):</source>
        <translation>Pri&amp;nter:</translation>
    </message>
    <message>
        <source>纸张(&amp;Z):</source>
        <translation>&amp;Paper:</translation>
    </message>
    <message>
        <source>方向:</source>
        <translation>Orientation:</translation>
    </message>
    <message>
        <source>份数(&amp;C):</source>
        <translation>&amp;Copies:</translation>
    </message>
    <message>
        <source>双面打印(&amp;D):</source>
        <translation>&amp;Duplex:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>单面</source>
        <translation>One-sided</translation>
    </message>
    <message>
        <source>双面，长边翻转</source>
        <translation>Two-sided, long edge</translation>
    </message>
    <message>
        <source>双面，短边翻转</source>
        <translation>Two-sided, short edge</translation>
    </message>
</context>
<context>
    <name>QtPrinterHost</name>
    <message>
        <source>打印机“%1”已不存在</source>
        <translation>The printer &quot;%1&quot; no longer exists</translation>
    </message>
    <message>
        <source>打印机“%1”已停止，不能打印</source>
        <translation>The printer &quot;%1&quot; is stopped and cannot print</translation>
    </message>
    <message>
        <source>打印机“%1”不接受新的打印作业</source>
        <translation>The printer &quot;%1&quot; does not accept new print jobs</translation>
    </message>
    <message>
        <source>无法连接打印服务</source>
        <translation>Cannot connect to the print service</translation>
    </message>
    <message>
        <source>打印机“%1”不存在，改用系统默认打印机“%2”</source>
        <translation>The printer &quot;%1&quot; does not exist; using the system&apos;s default printer &quot;%2&quot;</translation>
    </message>
    <message>
        <source>打印机“%1”不存在，改用打印机“%2”</source>
        <translation>The printer &quot;%1&quot; does not exist; using the printer &quot;%2&quot;</translation>
    </message>
    <message>
        <source>打印作业%1已送到打印机“%2”，但打印机已停止，作业在队列中等待，没有打印%3</source>
        <translation>Print job %1 was sent to the printer &quot;%2&quot;, but the printer is stopped: the job waits in the queue and has not been printed%3</translation>
    </message>
    <message>
        <source>打印机“%1”拒绝了打印作业%2</source>
        <translation>The printer &quot;%1&quot; refused the print job%2</translation>
    </message>
    <message>
        <source>无法写入PDF文件“%1”，%2</source>
        <translation>Cannot write the PDF file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法在PDF文件夹“%1”中建立文件，%2</source>
        <translation>Cannot create a file in the PDF folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>打印机“%1”不能使用这种纸张(%2×%3毫米)</source>
        <translation>The printer &quot;%1&quot; cannot use this paper (%2×%3 mm)</translation>
    </message>
    <message>
        <source>无法把打印设置保存到“%1”，%2。份数和双面打印的设置只在这次运行中有效</source>
        <translation>Cannot save the print settings to &quot;%1&quot;: %2. Copies and two-sided printing apply to this run only</translation>
    </message>
</context>
<context>
    <name>ReviewDialogs</name>
    <message>
        <source>修改公司</source>
        <translation>Edit company</translation>
    </message>
    <message>
        <source>修改标题</source>
        <translation>Edit title</translation>
    </message>
    <message>
        <source>修改页头</source>
        <translation>Edit page header</translation>
    </message>
    <message>
        <source>修改页尾</source>
        <translation>Edit page footer</translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>修改打印行数</source>
        <translation>Rows per table</translation>
    </message>
    <message>
        <source>设置统一行高</source>
        <translation>Set all row heights</translation>
    </message>
    <message>
        <source>恢复合并的列宽</source>
        <translation>Restore merged columns</translation>
    </message>
    <message>
        <source>恢复合并的行高</source>
        <translation>Restore merged rows</translation>
    </message>
    <message>
        <source>页面设置</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>对不起！只能预览不能打印</source>
        <translation>Sorry, this report can only be previewed, not printed.</translation>
    </message>
</context>
<context>
    <name>ReviewFileCommands</name>
    <message>
        <source>位图格式 (*.bmp)</source>
        <translation>Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>对不起！只能预览不能打印</source>
        <translation>Sorry, this report can only be previewed, not printed.</translation>
    </message>
    <message>
        <source>保存到图片</source>
        <translation>Save as Picture</translation>
    </message>
    <message>
        <source>保存格式文件时出错!
%1</source>
        <translation>Error saving the format file!
%1</translation>
    </message>
    <message>
        <source>保存格式文件时出错!
无法写入“%1”，%2</source>
        <translation>Error saving the format file!
Cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>没有保存过当前的打印格式</source>
        <translation>The current layout has never been saved</translation>
    </message>
    <message>
        <source>是否真的要删除当前保存的打印格式？</source>
        <translation>Do you really want to delete the saved layout?</translation>
    </message>
    <message>
        <source>删除保存的打印格式时出错!</source>
        <translation>Error deleting the saved layout!</translation>
    </message>
    <message>
        <source>删除成功！</source>
        <translation>Deleted.</translation>
    </message>
    <message>
        <source>无法把图片保存到“%1”</source>
        <translation>Cannot save the picture to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法把图片保存到“%1”，没有可以保存的页面图像</source>
        <translation>Cannot save the picture to &quot;%1&quot;: there is no page image to save</translation>
    </message>
    <message>
        <source>报表</source>
        <translation>report</translation>
    </message>
    <message>
        <source>导出PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>正在导出第%1页，共%2页</source>
        <translation>Exporting page %1 of %2</translation>
    </message>
    <message>
        <source>导出Excel</source>
        <translation>Export Excel</translation>
    </message>
    <message>
        <source>Excel 工作簿 (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>layout</translation>
    </message>
    <message>
        <source>导出格式为JSON</source>
        <translation>Export Layout as JSON</translation>
    </message>
    <message>
        <source>JSON 格式文件 (*.json)</source>
        <translation>JSON layout file (*.json)</translation>
    </message>
    <message>
        <source>无法写入JSON文件“%1”</source>
        <translation>Cannot write the JSON file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>导出CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>没有安装打印机!</source>
        <translation>No printer is installed!</translation>
    </message>
    <message>
        <source>设置打印机</source>
        <translation>Printer setup</translation>
    </message>
</context>
<context>
    <name>ReviewMouse</name>
    <message>
        <source>修改列宽</source>
        <translation>Column width</translation>
    </message>
    <message>
        <source>修改行高</source>
        <translation>Row height</translation>
    </message>
</context>
<context>
    <name>ReviewNavigation</name>
    <message>
        <source>输入页号后按回车键浏览该页</source>
        <translation>Type a page number and press Enter to go to that page</translation>
    </message>
</context>
<context>
    <name>ReviewViewCommands</name>
    <message>
        <source>%1% 适合页宽</source>
        <translation>%1% Fit width</translation>
    </message>
    <message>
        <source>%1% 适合整页</source>
        <translation>%1% Fit page</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>设计</source>
        <translation>Design</translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message>
        <source>查找:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>上一个 (Shift+F3)</source>
        <translation>Previous (Shift+F3)</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>下一个 (F3)</source>
        <translation>Next (F3)</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>全字匹配</source>
        <translation>Whole words</translation>
    </message>
    <message>
        <source>关闭 (Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
    <message>
        <source>没有找到</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>第%1个，已找到%2个</source>
        <translation>%1 of %2 found so far</translation>
    </message>
    <message>
        <source>第%1个，共%2个</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>已找到%1个</source>
        <translation>%1 found</translation>
    </message>
    <message>
        <source>（正在查找第%1页，共%2页）</source>
        <translation> (searching page %1 of %2)</translation>
    </message>
    <message>
        <source>（已停止查找）</source>
        <translation> (search stopped)</translation>
    </message>
    <message>
        <source>（只能浏览前%1页中的结果）</source>
        <translation> (only the matches on the first %1 pages can be visited)</translation>
    </message>
</context>
<context>
    <name>SelectPage</name>
    <message>
        <source>选择指定页</source>
        <translation>Go to Page</translation>
    </message>
    <message>
        <source>选择页号：</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>SetCompany</name>
    <message>
        <source>修改公司</source>
        <translation>Edit Company</translation>
    </message>
    <message>
        <source>公司：</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>请输入公司名称</source>
        <translation>Please enter the company name</translation>
    </message>
</context>
<context>
    <name>SetFont</name>
    <message>
        <source>设置字体</source>
        <translation>Font Setup</translation>
    </message>
    <message>
        <source> 公司字体 </source>
        <translation>Company</translation>
    </message>
    <message>
        <source> 标题字体 </source>
        <translation>Title</translation>
    </message>
    <message>
        <source> 各列字体 </source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>列号:</source>
        <translation>Column:</translation>
    </message>
    <message>
        <source> 页头字体 </source>
        <translation>Header</translation>
    </message>
    <message>
        <source>项号:</source>
        <translation>Item:</translation>
    </message>
    <message>
        <source> 页尾字体 </source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>特殊项字体</source>
        <translation>Special</translation>
    </message>
    <message>
        <source>名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>字体:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>字号:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>颜色:</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>预览:</source>
        <translation>Preview:</translation>
    </message>
    <message>
        <source>第%1列</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>第%1项</source>
        <translation>Item %1</translation>
    </message>
    <message>
        <source>“%1”不是有效的整数值</source>
        <translation>&quot;%1&quot; is not a valid integer</translation>
    </message>
    <message>
        <source>字体效果</source>
        <translation>AaBbYyZz</translation>
    </message>
</context>
<context>
    <name>SetPageFoot</name>
    <message>
        <source>修改页尾</source>
        <translation>Edit Page Footer</translation>
    </message>
    <message>
        <source>页尾%1</source>
        <translation>Footer %1</translation>
    </message>
</context>
<context>
    <name>SetPageHead</name>
    <message>
        <source>修改页头</source>
        <translation>Edit Page Header</translation>
    </message>
    <message>
        <source>页头%1</source>
        <translation>Header %1</translation>
    </message>
</context>
<context>
    <name>SetPaper</name>
    <message>
        <source>页面设置</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>页面边距</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>打印内容</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>毫米</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>上边距</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下边距</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>左边距</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右边距</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>当前纸张信息:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>打印方向:</source>
        <translation>Orientation:</translation>
    </message>
    <message>
        <source>预览:</source>
        <translation>Preview:</translation>
    </message>
    <message>
        <source>打印公司</source>
        <translation>Print company</translation>
    </message>
    <message>
        <source>打印标题</source>
        <translation>Print title</translation>
    </message>
    <message>
        <source>打印页头</source>
        <translation>Print header</translation>
    </message>
    <message>
        <source>打印页尾</source>
        <translation>Print footer</translation>
    </message>
    <message>
        <source>打印页号</source>
        <translation>Print page numbers</translation>
    </message>
    <message>
        <source>负数用红色正数表示</source>
        <translation>Negatives as red positives</translation>
    </message>
    <message>
        <source>没有数据继续打印表格</source>
        <translation>Print grid without data</translation>
    </message>
    <message>
        <source>一张纸放多个表格</source>
        <translation>Several tables on one sheet</translation>
    </message>
    <message>
        <source>表间距</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source>表间画线</source>
        <translation>Rule between tables</translation>
    </message>
    <message>
        <source>长%1毫米    宽%2毫米</source>
        <translation>Length %1 mm   Width %2 mm</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>横向</source>
        <translation>Landscape</translation>
    </message>
</context>
<context>
    <name>SetRowCount</name>
    <message>
        <source>修改打印行数</source>
        <translation>Rows per Table</translation>
    </message>
    <message>
        <source>打印行数：</source>
        <translation>Rows:</translation>
    </message>
</context>
<context>
    <name>SetTitle</name>
    <message>
        <source>修改标题</source>
        <translation>Edit Title</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>请输入标题</source>
        <translation>Please enter the title</translation>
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
    <name>TextLineDialog</name>
    <message>
        <source>线型：</source>
        <translation>Line:</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>None</translation>
    </message>
    <message>
        <source>单线</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>双线</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>单粗线</source>
        <translation>Thick</translation>
    </message>
    <message>
        <source>虚线</source>
        <translation>Dashed</translation>
    </message>
    <message>
        <source>点划线</source>
        <translation>Dash-dot</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
</context>
<context>
    <name>UnitAbout</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>报表打印预览</source>
        <translation>Print Preview</translation>
    </message>
</context>
<context>
    <name>UnitSetAllRowHeight</name>
    <message>
        <source>设置统一行高</source>
        <translation>Set All Row Heights</translation>
    </message>
    <message>
        <source>行高：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>2...50毫米</source>
        <translation>2...50 mm</translation>
    </message>
    <message>
        <source>“%1”不是有效的整数值</source>
        <translation>&quot;%1&quot; is not a valid integer</translation>
    </message>
    <message>
        <source>数值范围不符合要求</source>
        <translation>The value is out of range</translation>
    </message>
</context>
<context>
    <name>ViewSettings</name>
    <message>
        <source>无法把窗口设置保存到“%1”，%2。缩放、缩略图和查找选项下次启动时不会恢复</source>
        <translation>Cannot save the window settings to &quot;%1&quot;: %2. Zoom, thumbnails and find options will not be restored at the next start</translation>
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
    <name>XlsxReportFile</name>
    <message>
        <source>无法写入%1文件“%2”，%3</source>
        <translation>Cannot write the %1 file &quot;%2&quot;: %3</translation>
    </message>
</context>
</TS>
